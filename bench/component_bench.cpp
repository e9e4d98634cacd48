// The whole process call as a host makes it, through each built module: one
// mono bus each way, a parameter-change list with one "Delay" queue holding
// one point at offset 0 (the same value every call, as a host resends an
// unchanged parameter: a delay in tenths of a millisecond, or a normalized
// value no float holds, 0.33333, as real automation sends), at 48000 Hz, from a thread that either already
// runs with flush-to-zero and denormals-are-zero (as most hosts' audio threads do) or not, so the component
// sets them itself. The delay line alone on the same blocks is in kernel_bench.cpp, so the component's own
// cost per call shows.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench_support.h"
#include "identity_table.h"
#include "module_loader.h"
#include "parameter_changes.h"
#include "table_values.h"
#include "vst3.h"

namespace {

constexpr Steinberg_Vst_ParamID kDelayId = vttable::kDelayId;
constexpr float kRate = 48000.0f;
// The point of the inexact case: 333.33 ms for the shipped range, which a
// float rounds, so the point differs from the value stored as a double would.
constexpr double kInexactNormalized = 0.33333;

// One component of a built module, initialized and active with both buses on.
struct ActiveComponent {
    explicit ActiveComponent(const char* bundle) : module(vthost::bundlePath(bundle), true) {
        Steinberg_IPluginFactory3* factory = module.factory();
        Steinberg_PClassInfo info;
        void* obj = nullptr;
        if (!factory || factory->lpVtbl->getClassInfo(factory, 0, &info) != Steinberg_kResultOk ||
            factory->lpVtbl->createInstance(factory, info.cid, Steinberg_Vst_IComponent_iid, &obj) !=
                Steinberg_kResultOk)
            return;
        component = static_cast<Steinberg_Vst_IComponent*>(obj);
        component->lpVtbl->queryInterface(component, Steinberg_Vst_IAudioProcessor_iid, &obj);
        processor = static_cast<Steinberg_Vst_IAudioProcessor*>(obj);
        component->lpVtbl->initialize(component, nullptr);
        Steinberg_Vst_ProcessSetup setup{Steinberg_Vst_ProcessModes_kRealtime,
                                         Steinberg_Vst_SymbolicSampleSizes_kSample32, 4096, kRate};
        processor->lpVtbl->setupProcessing(processor, &setup);
        for (int dir = 0; dir < 2; ++dir)
            component->lpVtbl->activateBus(component, Steinberg_Vst_MediaTypes_kAudio, dir, 0, 1);
        component->lpVtbl->setActive(component, 1);
    }
    ~ActiveComponent() {
        if (!component) return;
        component->lpVtbl->setActive(component, 0);
        component->lpVtbl->terminate(component);
        processor->lpVtbl->release(processor);
        component->lpVtbl->release(component);
    }
    vthost::LoadedModule module;
    Steinberg_Vst_IComponent* component = nullptr;
    Steinberg_Vst_IAudioProcessor* processor = nullptr;
};

void reportCall(benchmark::State& state, uint64_t block) {
    benchReportSamples(state, block);
    state.counters["s_per_call"] = benchmark::Counter(
        double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void benchComponentProcess(benchmark::State& state, const char* bundle) {
    const int32_t block = int32_t(state.range(0));
    // The argument is in tenths of a millisecond; -1 stands for the inexact point.
    const double normalized =
        state.range(1) < 0 ? kInexactNormalized : vttable::normalizedFromMs(double(state.range(1)) / 10.0);
    const bool hostFlushes = state.range(2) != 0;
    ActiveComponent plugin(bundle);
    if (!plugin.processor) {
        state.SkipWithError("module not loaded");
        return;
    }
    benchBuffers io{static_cast<uint64_t>(block)};
    float* input = io.input;
    float* output = io.output;
    Steinberg_Vst_AudioBusBuffers in{1, 0, {&input}};
    Steinberg_Vst_AudioBusBuffers out{1, 0, {&output}};
    vthost::ParameterChanges changes;
    changes.addQueue(kDelayId).addPoint(0, normalized);
    Steinberg_Vst_ProcessData data{};
    data.processMode = Steinberg_Vst_ProcessModes_kRealtime;
    data.symbolicSampleSize = Steinberg_Vst_SymbolicSampleSizes_kSample32;
    data.numSamples = block;
    data.numInputs = 1;
    data.numOutputs = 1;
    data.inputs = &in;
    data.outputs = &out;
    data.inputParameterChanges = changes.asInterface();
    {
        benchFloatMode mode(hostFlushes);
        for (auto _ : state) {
            plugin.processor->lpVtbl->process(plugin.processor, &data);
            benchmark::ClobberMemory();
        }
    }
    reportCall(state, uint64_t(block));
}

void componentCalls(benchmark::internal::Benchmark* b) {
    b->ArgNames({"block", "delay_0.1ms", "host_ftz_daz"});
    for (int64_t block : benchBlockSizes())
        for (int64_t tenths : benchDelays())
            for (int64_t hostFlushes : {0, 1}) b->Args({block, tenths, hostFlushes});
    for (int64_t block : benchBlockSizes()) b->Args({block, -1, 1});
}

}  // namespace

BENCHMARK_CAPTURE(benchComponentProcess, fx, identityEditions[0].bundle)
    ->Name("process_call/fx_delay")
    ->Apply(componentCalls);
BENCHMARK_CAPTURE(benchComponentProcess, fxpp, identityEditions[1].bundle)
    ->Name("process_call/fxpp_delay")
    ->Apply(componentCalls);
