// The plain loop of the per-sample step, built with the same flags as the
// line's block loop: what the block loop is measured against.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench_support.h"
#include "delay_line_step.h"

static void benchStepLoop(benchmark::State& state) {
    const uint64_t block = uint64_t(state.range(0));
    benchLine line(float(state.range(1)) / 10.0f);
    const delayLineCoeffs& coeffs = line.coeffs;
    const bool inPlace = state.range(2) != 0;
    benchBuffers io(block, inPlace);
    const float* x = inPlace ? io.output : io.input;
    float* y = io.output;
    {
        benchFloatMode mode;
        for (auto _ : state) {
            for (uint64_t i = 0; i < block; ++i)
                y[i] = delayLineStep(line.state.buffer, coeffs.length, coeffs.delayInt, coeffs.delayFrac,
                                     line.state.writeIndex, x[i]);
            benchmark::ClobberMemory();
        }
    }
    benchReportSamples(state, block);
}
// Every curve size apart, and the engine table's sizes in place too.
static void stepLoopArgs(benchmark::internal::Benchmark* b) {
    b->ArgNames({"block", "delay_0.1ms", "in_place"});
    for (int64_t block : benchBlockSizes())
        for (int64_t tenths : benchDelays()) b->Args({block, tenths, 0});
    for (int64_t block : {32, 64, 512, 4096})
        for (int64_t tenths : benchDelays()) b->Args({block, tenths, 1});
}
BENCHMARK(benchStepLoop)->Name("step_loop")->Apply(stepLoopArgs);
