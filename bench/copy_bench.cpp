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
static void copyArgs(benchmark::internal::Benchmark* b) {
    b->ArgName("block");
    for (int64_t block : benchBlockSizes()) b->Arg(block);
}
BENCHMARK(benchCopy)->Name("memcpy")->Apply(copyArgs);
