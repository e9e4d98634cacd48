// The floor under the delay: a plain copy of the same block.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>

#include "bench_support.h"

static void benchCopy(benchmark::State& state) {
    const uint64_t block = uint64_t(state.range(0));
    benchBuffers io(block);
    for (auto _ : state) {
        std::memcpy(io.output, io.input, block * sizeof(float));
        benchmark::ClobberMemory();
    }
    benchReportSamples(state, block);
}
BENCHMARK(benchCopy)->Name("memcpy")->ArgName("block")->Arg(1)->Arg(32)->Arg(64)->Arg(512)->Arg(4096);
