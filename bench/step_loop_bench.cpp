// The plain loop of the per-sample step, built with the same flags as the
// line's block loop: what the block loop is measured against.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench_support.h"
#include "delay_line.h"
#include "delay_line_step.h"
#include "delay_time.h"

static void benchStepLoop(benchmark::State& state) {
    const uint64_t block = uint64_t(state.range(0));
    const float ms = float(state.range(1)) / 10.0f;
    delayLineCoeffs coeffs;
    delayLineState line;
    delayLineInit(&coeffs);
    delayLineSetSampleRate(&coeffs, 48000.0f);
    std::vector<float> memory(delayLineMemReq(&coeffs) / sizeof(float));
    delayLineMemSet(&coeffs, &line, memory.data());
    delayLineSetDelay(&coeffs, delayMillisecondsToSeconds(ms));
    delayLineResetCoeffs(&coeffs);
    delayLineResetState(&coeffs, &line);

    const bool inPlace = state.range(2) != 0;
    benchBuffers io(block, inPlace);
    const float* x = inPlace ? io.output : io.input;
    float* y = io.output;
    {
        benchFloatMode mode;
        for (auto _ : state) {
            for (uint64_t i = 0; i < block; ++i)
                y[i] = delayLineStep(line.buffer, coeffs.length, coeffs.delayInt, coeffs.delayFrac,
                                     line.writeIndex, x[i]);
            benchmark::ClobberMemory();
        }
    }
    benchReportSamples(state, block);
}
BENCHMARK(benchStepLoop)->Name("step_loop")->Apply(delayBenchArgs);
