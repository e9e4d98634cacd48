// One kernel source, compiled once per build: the baseline as the tree is
// compiled, and, on x86-64 with GCC or clang, the same function body again
// for AVX2 (eight floats a vector instead of four) and for AVX-512 F + VL
// (sixteen). Neither target brings fused multiply-add into the kernel: the
// signal path is compiled with -ffp-contract=off, so each build rounds the
// difference, the product and the sum separately, in that order.
#include "interpolate_run.h"

#if (defined(__GNUC__) || defined(__clang__)) && defined(__x86_64__)
#include <cpuid.h>
#define VT_WIDE_KERNELS 1
#define VT_TARGET_AVX2 __attribute__((target("avx2")))
// GCC would otherwise keep to 256-bit vectors even with AVX-512 enabled.
#if defined(__clang__)
#define VT_TARGET_AVX512 __attribute__((target("avx512f,avx512vl"), min_vector_width(512)))
#else
#define VT_TARGET_AVX512 __attribute__((target("avx512f,avx512vl,prefer-vector-width=512")))
#endif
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

#ifdef VT_WIDE_KERNELS
VT_TARGET_AVX2 void interpolateAvx2(float* __restrict y, const float* a, const float* b, float f,
                                    uint64_t n) {
    interpolateKernel(y, a, b, f, n);
}

VT_TARGET_AVX512 void interpolateAvx512(float* __restrict y, const float* a, const float* b, float f,
                                        uint64_t n) {
    interpolateKernel(y, a, b, f, n);
}

// AVX-512 F and VL on the processor, and a system that saves the opmask
// registers and the full ZMM state on a context switch (XCR0 bits 5, 6, 7,
// with the SSE and AVX state of bits 1 and 2).
bool avx512Runs() {
    unsigned int eax, ebx, ecx, edx;
    if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx) || !(ecx & bit_OSXSAVE)) return false;
    if (__get_cpuid_max(0, nullptr) < 7) return false;
    __cpuid_count(7, 0, eax, ebx, ecx, edx);
    if (!(ebx & bit_AVX512F) || !(ebx & bit_AVX512VL)) return false;
    unsigned int xcr0Low, xcr0High;
    __asm__("xgetbv" : "=a"(xcr0Low), "=d"(xcr0High) : "c"(0));
    const unsigned int wanted = 0xE6u;
    return (xcr0Low & wanted) == wanted;
}
#endif

// Indexed by delayLineKernel; a build this tree lacks falls back to the
// baseline, though delayLineKernelRuns keeps it from being asked for.
const interpolateRunFn kernelBuilds[delayLineKernelCount] = {
    interpolateBaseline,
#ifdef VT_WIDE_KERNELS
    interpolateAvx2,
    interpolateAvx512,
#else
    interpolateBaseline,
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

}  // namespace

// The baseline until the initializer below has run, so that even a use
// before it would take a build that runs everywhere. A variable rather than
// a call, since the line reads it on every block.
interpolateRunFn interpolateRunInUse = interpolateBaseline;

// Set once, while the module is being loaded, before any host call can
// reach the line.
[[maybe_unused]] static const bool kernelChosen = (interpolateRunInUse = kernelBuilds[widestKernel()], true);

bool delayLineKernelRuns(delayLineKernel kernel) {
    switch (kernel) {
        case delayLineKernelBaseline:
            return true;
        case delayLineKernelAvx2:
#ifdef VT_WIDE_KERNELS
            // Also checks that the system saves the wide registers.
            __builtin_cpu_init();
            return __builtin_cpu_supports("avx2");
#else
            return false;
#endif
        case delayLineKernelAvx512:
#ifdef VT_WIDE_KERNELS
            return avx512Runs();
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
        case delayLineKernelAvx512:
            return "avx512";
        default:
            return "none";
    }
}

interpolateRunFn interpolateRunFor(delayLineKernel kernel) {
    return unsigned(kernel) < unsigned(delayLineKernelCount) ? kernelBuilds[kernel] : interpolateBaseline;
}
