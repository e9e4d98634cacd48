// Input and output blocks for the benchmarks, filled with noise, in one
// allocation with the output 64 bytes past a 4 KiB multiple from the input:
// arrays a multiple of 4 KiB apart alias in the load/store hardware and make
// every copy several times slower than it really is.
#ifndef VT_BENCH_BUFFERS_H
#define VT_BENCH_BUFFERS_H

#include <cstdint>
#include <cstdlib>
#include <random>

#include <benchmark/benchmark.h>
#include <xmmintrin.h>

struct benchBuffers {
    explicit benchBuffers(uint64_t n) {
        const uint64_t pageFloats = 1024;
        const uint64_t span = (n + pageFloats - 1) / pageFloats * pageFloats + 16;
        storage = static_cast<float*>(std::aligned_alloc(64, (2 * span) * sizeof(float)));
        input = storage;
        output = storage + span;
        std::mt19937 rng(1);
        std::uniform_real_distribution<float> dist(-1.0f, 1.0f);
        for (uint64_t i = 0; i < n; ++i) {
            input[i] = dist(rng);
            output[i] = 0.0f;
        }
    }
    ~benchBuffers() { std::free(storage); }
    benchBuffers(const benchBuffers&) = delete;
    benchBuffers& operator=(const benchBuffers&) = delete;

    float* storage;
    float* input;
    float* output;
};

// Flush-to-zero and denormals-are-zero for the timed loop, as the component
// runs its blocks.
struct benchFloatMode {
    benchFloatMode() : saved(_mm_getcsr()) { _mm_setcsr(saved | 0x8040u); }
    ~benchFloatMode() { _mm_setcsr(saved); }
    unsigned saved;
};

// Samples as items (items/s), and the time per sample as a counter.
inline void benchReportSamples(benchmark::State& state, uint64_t block) {
    const double samples = double(state.iterations()) * double(block);
    state.SetItemsProcessed(int64_t(samples));
    state.counters["s_per_sample"] =
        benchmark::Counter(samples, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

#endif
