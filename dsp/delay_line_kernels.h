// The builds of the delay line's interpolation kernel. One kernel source is
// compiled for the processor's baseline (SSE2 on x86-64, NEON on ARM64) and,
// on x86-64 with GCC or clang, again for AVX2 and for AVX-512 (F + VL);
// every build forms each output with the same three rounded operations in
// the same order (no fused multiply-add), so all give the same bits. The
// line uses the widest build the processor runs, chosen once when the module
// is loaded. Tests and benchmarks reach each build here; nothing of it
// leaves the module.
#ifndef VT_DELAY_LINE_KERNELS_H
#define VT_DELAY_LINE_KERNELS_H

#include <stdint.h>

#include "delay_line.h"

// The block loop's thresholds, for tests to cover from both sides. Blocks
// shorter than delayLineShortBlockSamples go through the per-sample step:
// there the run bookkeeping and the copies into the ring cost more than the
// step saves. In-place input is staged on the stack this many samples (2 KiB)
// at a time: the usual host block in one piece.
const uint64_t delayLineShortBlockSamples = 12;
const uint64_t delayLineStagingSamples = 512;
// Separate input and output with a delay shorter than the block: stored
// first, before the reads, for blocks up to this many samples and delays of
// at least this many.
const uint64_t delayLineStoreFirstMaxBlock = 256;
const uint64_t delayLineStoreFirstMinDelay = 16;

enum delayLineKernel {
    delayLineKernelBaseline,
    delayLineKernelAvx2,
    delayLineKernelAvx512,
    delayLineKernelCount
};

// True when this build carries the kernel and the processor can run it.
bool delayLineKernelRuns(delayLineKernel kernel);

// The build the line uses: the widest one that runs, or the baseline when
// the tree is configured with VT_FORCE_BASELINE_KERNEL.
delayLineKernel delayLineKernelInUse();

const char* delayLineKernelName(delayLineKernel kernel);

// delayLineProcessChannel with the given build, which must run here.
void delayLineProcessChannelWith(delayLineKernel kernel, const delayLineCoeffs* coeffs, delayLineState* state,
                                 const float* x, float* y, uint64_t n);

#endif
