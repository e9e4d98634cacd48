// One kernel source, compiled once per build: the baseline as the tree is
// compiled, and, on x86-64 with GCC or clang, the same function body again
// for AVX2 (eight floats a vector instead of four). AVX2 brings no fused
// multiply-add with it, and the signal path is compiled with
// -ffp-contract=off, so each build rounds the difference, the product and
// the sum separately, in that order. AVX-512 is not built: the machines
// this is measured on do not have it.
#include "interpolate_run.h"

#if (defined(__GNUC__) || defined(__clang__)) && defined(__x86_64__)
#define VT_AVX2_KERNEL 1
#define VT_TARGET_AVX2 __attribute__((target("avx2")))
#endif

// Each build compiles the kernel into itself, at every optimisation level.
#if defined(__GNUC__)
#define VT_KERNEL_INLINE __attribute__((always_inline)) inline
#else
#define VT_KERNEL_INLINE inline
#endif

namespace {

// The kernel. Unrolled four vectors deep, the loop keeps the load and store
// units busy; y being restrict, it needs no runtime alias checks.
VT_KERNEL_INLINE void interpolateKernel(float* __restrict y, const float* a, const float* b, float f,
                                        uint64_t n) {
#if defined(__GNUC__)
#pragma GCC unroll 4
#endif
    for (uint64_t i = 0; i < n; ++i) {
        const float diff = b[i] - a[i];
        const float scaled = f * diff;
        y[i] = a[i] + scaled;
    }
}

void interpolateBaseline(float* __restrict y, const float* a, const float* b, float f, uint64_t n) {
    interpolateKernel(y, a, b, f, n);
}

#ifdef VT_AVX2_KERNEL
VT_TARGET_AVX2 void interpolateAvx2(float* __restrict y, const float* a, const float* b, float f,
                                    uint64_t n) {
    interpolateKernel(y, a, b, f, n);
}
#endif

// Indexed by delayLineKernel; a build this tree lacks falls back to the
// baseline, though delayLineKernelRuns keeps it from being asked for.
const interpolateRunFn kernelBuilds[delayLineKernelCount] = {
    interpolateBaseline,
#ifdef VT_AVX2_KERNEL
    interpolateAvx2,
#else
    interpolateBaseline,
#endif
};

delayLineKernel widestKernel() {
#ifndef VT_FORCE_BASELINE_KERNEL
    for (int k = delayLineKernelCount - 1; k > delayLineKernelBaseline; --k)
        if (delayLineKernelRuns(delayLineKernel(k))) return delayLineKernel(k);
#endif
    return delayLineKernelBaseline;
}

// Chosen once, while the module is being loaded, before any host call can
// reach the line; the baseline is 0, so even a use before this initializer
// ran would take a build that runs everywhere.
const delayLineKernel kernelInUse = widestKernel();

}  // namespace

bool delayLineKernelRuns(delayLineKernel kernel) {
    switch (kernel) {
        case delayLineKernelBaseline:
            return true;
        case delayLineKernelAvx2:
#ifdef VT_AVX2_KERNEL
            // Also checks that the system saves the wide registers.
            __builtin_cpu_init();
            return __builtin_cpu_supports("avx2");
#else
            return false;
#endif
        default:
            return false;
    }
}

// Found afresh, the same way, so that it holds also for callers whose own
// static initializers run before this file's.
delayLineKernel delayLineKernelInUse() { return widestKernel(); }

const char* delayLineKernelName(delayLineKernel kernel) {
    switch (kernel) {
        case delayLineKernelBaseline:
            return "baseline";
        case delayLineKernelAvx2:
            return "avx2";
        default:
            return "none";
    }
}

interpolateRunFn interpolateRunFor(delayLineKernel kernel) {
    return unsigned(kernel) < unsigned(delayLineKernelCount) ? kernelBuilds[kernel] : interpolateBaseline;
}

interpolateRunFn interpolateRunInUse() { return kernelBuilds[kernelInUse]; }
