// The CLAP plug-in's process call as a host makes it, through the built
// file: one mono port each way at 48000 Hz, from a thread that already
// flushes denormals, with a list of "Delay" value events spread evenly over
// the block (alternately 250.5 and 250 ms, so every piece after the first
// recomputes the delay). One event at frame 0, the same 250.5 ms every call,
// is the VST3 editions' case (process_call/fx_delay); more events
// show what cutting the block at each one costs. With inexact 1 the values
// are 333.33 and 250 ms instead: 333.33 no float holds, as real automation
// sends.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench_support.h"
#include "clap_plugin_driver.h"

namespace {

void benchClapProcess(benchmark::State& state) {
    const uint32_t block = uint32_t(state.range(0));
    const uint32_t events = uint32_t(state.range(1));
    const double first = state.range(2) ? 333.33 : 250.5;
    vtclap::ClapPlugin plugin;
    if (!plugin.ok() || !plugin.activate(48000, block)) {
        state.SkipWithError("plug-in not loaded");
        return;
    }
    benchBuffers io{block};
    vtclap::InputEvents list;
    for (uint32_t e = 0; e < events; ++e) list.paramValue(e * block / events, e % 2 ? 250.0 : first);
    vtclap::MonoBlock call(io.input, io.output, block, list.list());
    {
        benchFloatMode mode;
        for (auto _ : state) {
            plugin.plugin->process(plugin.plugin, &call.process);
            benchmark::ClobberMemory();
        }
    }
    benchReportSamples(state, block);
    state.counters["s_per_call"] = benchmark::Counter(
        double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void clapCalls(benchmark::internal::Benchmark* b) {
    b->ArgNames({"block", "events", "inexact"});
    for (int64_t block : benchBlockSizes())
        if (block >= 32)
            for (int64_t inexact : {0, 1}) b->Args({block, 1, inexact});
    for (int64_t block : {32, 64, 512, 4096})
        for (int64_t events : {4, 16}) b->Args({block, events, 0});
}

}  // namespace

BENCHMARK(benchClapProcess)->Name("process_call/clap")->Apply(clapCalls);
