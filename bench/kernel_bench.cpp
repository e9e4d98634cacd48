// The delay line alone, one block per call, with each build of the
// interpolation kernel this processor runs: what the wider build gains, and
// the floor under the whole process call.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "bench_support.h"
#include "delay_line_kernels.h"

namespace {

void benchDelayLine(benchmark::State& state) {
    const delayLineKernel kernel = delayLineKernel(state.range(0));
    const uint64_t block = uint64_t(state.range(1));
    if (!delayLineKernelRuns(kernel)) {
        state.SkipWithError("this processor does not run that kernel");
        return;
    }
    benchLine line(float(state.range(2)) / 10.0f);
    benchBuffers io(block);
    {
        benchFloatMode mode;
        for (auto _ : state) {
            delayLineUpdateCoeffs(&line.coeffs);
            delayLineProcessChannelWith(kernel, &line.coeffs, &line.state, io.input, io.output, block);
            benchmark::ClobberMemory();
        }
    }
    benchReportSamples(state, block);
}

void kernelArgs(benchmark::internal::Benchmark* b) {
    b->ArgNames({"kernel", "block", "delay_0.1ms"});
    for (int kernel = 0; kernel < delayLineKernelCount; ++kernel)
        if (delayLineKernelRuns(delayLineKernel(kernel)))
            for (int64_t block : benchBlockSizes())
                for (int64_t tenths : benchDelays()) b->Args({kernel, block, tenths});
}

}  // namespace

BENCHMARK(benchDelayLine)->Name("delay_line")->Apply(kernelArgs);

// The JSON output names the kernel builds and the one the line uses, for the
// report to pick "the delay line alone" from.
static const bool kernelsNoted = [] {
    std::string names;
    for (int kernel = 0; kernel < delayLineKernelCount; ++kernel)
        names +=
            (kernel ? "," : "") + std::to_string(kernel) + "=" + delayLineKernelName(delayLineKernel(kernel));
    benchmark::AddCustomContext("delay_line_kernels", names);
    benchmark::AddCustomContext("delay_line_kernel_in_use", std::to_string(int(delayLineKernelInUse())));
    return true;
}();
