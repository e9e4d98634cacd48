// What the benchmarks share: their blocks, the float mode, the reporting per
// sample and the block sizes and delays they run.
#ifndef VT_BENCH_SUPPORT_H
#define VT_BENCH_SUPPORT_H

#include <cstdint>
#include <cstdlib>
#include <random>

#include <benchmark/benchmark.h>

#include <vector>

#include "delay_line.h"
#include "delay_time.h"
#include "float_control.h"

// Input and output blocks, filled with noise, in one allocation with the
// output half a page and 64 bytes past a 4 KiB multiple from the input. The
// load/store hardware makes a load wait for an earlier store whose address
// agrees in its low 12 bits; arrays a multiple of 4 KiB apart (or 64 bytes
// more) would make copies, and the delay's reads next to its writes, look
// much slower than they are. In place, a benchmark processes the output
// block, which starts as a copy of the input.
struct benchBuffers {
    explicit benchBuffers(uint64_t n, bool inPlace = false) {
        const uint64_t pageFloats = 1024;
        const uint64_t span = (n + pageFloats - 1) / pageFloats * pageFloats + pageFloats / 2 + 16;
        storage = static_cast<float*>(std::aligned_alloc(64, (2 * span) * sizeof(float)));
        input = storage;
        output = storage + span;
        std::mt19937 rng(1);
        std::uniform_real_distribution<float> dist(-1.0f, 1.0f);
        for (uint64_t i = 0; i < n; ++i) {
            input[i] = dist(rng);
            output[i] = inPlace ? input[i] : 0.0f;
        }
    }
    ~benchBuffers() { std::free(storage); }
    benchBuffers(const benchBuffers&) = delete;
    benchBuffers& operator=(const benchBuffers&) = delete;

    float* storage;
    float* input;
    float* output;
};

// A delay line at 48000 Hz with its memory, reset, at a delay in ms.
struct benchLine {
    explicit benchLine(float ms) {
        delayLineInit(&coeffs, 1.0f);
        delayLineSetSampleRate(&coeffs, 48000.0f);
        memory.resize(delayLineMemReq(&coeffs) / sizeof(float));
        delayLineMemSet(&coeffs, &state, memory.data());
        delayLineSetDelay(&coeffs, delayMillisecondsToSeconds(ms));
        delayLineResetCoeffs(&coeffs);
        delayLineResetState(&coeffs, &state);
    }
    delayLineCoeffs coeffs;
    delayLineState state;
    std::vector<float> memory;
};

// The flush bits (x86-64: flush-to-zero and denormals-are-zero; ARM64: FZ)
// for the timed loop, as the component runs its blocks (unless `set` is
// false: then the mode is left as it is).
struct benchFloatMode {
    explicit benchFloatMode(bool set = true) : guard(set ? vthost::kFlushBits : 0) {}
    vthost::floatControlGuard guard;
};

// Samples as items (items/s), and the time per sample as a counter.
inline void benchReportSamples(benchmark::State& state, uint64_t block) {
    const double samples = double(state.iterations()) * double(block);
    state.SetItemsProcessed(int64_t(samples));
    state.counters["s_per_sample"] =
        benchmark::Counter(samples, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Block sizes of the curves: powers of two from 1 to 4096, and 48 and 480
// (1 and 10 ms at 48 kHz).
inline std::vector<int64_t> benchBlockSizes() {
    std::vector<int64_t> sizes;
    for (int64_t block = 1; block <= 4096; block *= 2) sizes.push_back(block);
    sizes.push_back(48);
    sizes.push_back(480);
    return sizes;
}

// Delays in tenths of a millisecond: 0, 1 ms, 250.5 ms, 1000 ms.
inline std::vector<int64_t> benchDelays() { return {0, 10, 2505, 10000}; }

// Host block sizes times the delays, input and output apart or the same array.
inline void delayBenchArgs(benchmark::internal::Benchmark* b) {
    b->ArgNames({"block", "delay_0.1ms", "in_place"});
    for (int64_t block : {32, 64, 512, 4096})
        for (int64_t tenths : benchDelays())
            for (int64_t inPlace : {0, 1}) b->Args({block, tenths, inPlace});
}

#endif
