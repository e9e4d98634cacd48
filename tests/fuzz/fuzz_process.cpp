// Sequences of process calls from any bytes, with state calls and
// re-activations between them, against a model: the delay line run directly
// with the parameter handling the component documents.
//
// Input: [head] [rate] then operations until the bytes run out:
//   head  bit 0 edition, bit 1 input bus active, bit 2 output bus active
//   rate  one of kRates
//   op % 8 0..4  a process call, see readBlock
//          5     setState of the next 4 bytes as the record
//          6     getState, which must save the exchange value
//          7     setActive(false), then [byte]: bit 0 and 1 the buses'
//                activation, bit 2 stay inactive, else setActive(true)
//
// Properties of every process call: it answers kResultOk; every buffer it
// was given holds afterwards exactly what the model says, and memory around
// and between the buffers (canaries, samples past numSamples, inputs when not
// in place) is untouched; the first output channel equals the delay line fed
// the same clamped changes, bit for bit (NaN for NaN); FTZ and DAZ are back
// at their entry values and no other control bit changed.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "delay_reference.h"
#include "fuzz_audio.h"
#include "fuzz_host.h"
#include "fuzz_record.h"
#include "memory_stream.h"
#include "parameter_changes.h"
#include "table_values.h"

namespace {

using vtfuzz::Arena;
using vtfuzz::bitsOf;
using vtfuzz::kDelayId;

// Rates a host should not set are here too; the component takes them and
// sizes its memory as the delay line does. (Rates no heap can serve are
// left to the ordinary tests: the fuzzer counts such an allocation as a
// failure of its own.)
constexpr double kRates[] = {1000, 8000, 22050, 44100, 48000, 96000, 0, 1.5, 44100.7, -48000, 1e-30,
                             std::numeric_limits<double>::quiet_NaN()};
constexpr int32_t kMaxBlock = 8192;
constexpr size_t kMaxSamplesPerInput = 1 << 16;

// One queue as the host object will answer, and as the model reads it.
struct QueuePlan {
    Steinberg_Vst_ParamID id = kDelayId;
    bool null = false;
    bool failGetPoint = false;
    bool reportCount = false;
    int32_t reportedCount = 0;
    std::vector<vthost::QueuePoint> points;
};

struct ChangesPlan {
    bool reportCount = false;
    int32_t reportedCount = 0;
    std::vector<QueuePlan> queues;
};

// The component as documented: the two parameter copies and their flags,
// the effect's delay line, and whether the buses and memory let it run.
class Model {
  public:
    Model() { setDelay(paramValue_); }

    void activate(float rate, bool in, bool out) {
        busesActive_ = in && out;
        line_.activate(rate);
        hasMemory_ = line_.hasMemory();
    }
    void deactivate() { hasMemory_ = false; }
    bool effectCanRun() const { return busesActive_ && hasMemory_; }

    // setState of a record that is not NaN.
    void setState(float x) {
        paramSync_ = vttable::clampedMs(x);
        synced_ = false;
        fromState_ = true;
    }
    float getState() {
        synced_ = false;
        return paramSync_;
    }

    // One parameter pass (phase 1 before the block, 0 after), holding the lock.
    void pass(const ChangesPlan* changes, bool before) {
        if (!synced_) {
            if (fromState_) {
                paramValue_ = paramSync_;
                setDelay(paramValue_);
            } else if (!(paramValue_ == paramSync_)) {
                paramSync_ = paramValue_;
                setDelay(paramValue_);
            }
        }
        synced_ = true;
        fromState_ = false;
        if (!changes) return;
        const int32_t held = static_cast<int32_t>(changes->queues.size());
        const int32_t count = changes->reportCount ? changes->reportedCount : held;
        // The last accepted point of the pass, as the component documents
        // it, compared with the held value as the component stores it: in
        // single precision, with the audio thread's denormals flushed. A
        // point that rounds to the held value changes nothing, and a held
        // subnormal (a state's value, stored as it came) equals a point of 0,
        // whatever other queues carried before it in the same pass.
        bool has = false;
        float last = 0.0f;
        for (int32_t q = 0; q < count && q < held; ++q) {
            double plain;
            if (!pointPlain(changes->queues[static_cast<size_t>(q)], before, &plain)) continue;
            has = true;
            last = static_cast<float>(plain);
        }
        if (!has || last == paramValue_) return;
        paramValue_ = last;
        paramSync_ = paramValue_;
        setDelay(paramValue_);
    }

    void process(const float* x, float* y, uint64_t n) { line_.process(x, y, n); }

  private:
    static bool pointPlain(const QueuePlan& queue, bool before, double* plain) {
        if (queue.null || queue.id != kDelayId) return false;
        const int32_t count = queue.reportCount ? queue.reportedCount : static_cast<int32_t>(queue.points.size());
        if (count <= 0) return false;
        const int32_t index = before ? 0 : count - 1;
        if (queue.failGetPoint || index >= static_cast<int32_t>(queue.points.size())) return false;
        const vthost::QueuePoint& point = queue.points[static_cast<size_t>(index)];
        if (before ? point.sampleOffset != 0 : point.sampleOffset <= 0) return false;
        if (std::isnan(point.value)) return false;
        *plain = parameterClampPlain(vttable::delayRow(), vttable::msFromNormalized(point.value) + 0.0);
        return true;
    }
    void setDelay(float ms) { line_.setMs(ms); }

    vtref::DelayReference line_;
    bool busesActive_ = false, hasMemory_ = false;
    float paramValue_ = vttable::kDelayDefaultMs, paramSync_ = vttable::kDelayDefaultMs;
    bool synced_ = true, fromState_ = false;
};

// The host's records of one call: the channels in an arena, pointer tables
// and bus arrays as separate allocations of exactly their length.
struct Block {
    Arena arena;
    vtfuzz::Buses inputs, outputs;
    std::unique_ptr<Steinberg_Vst_AudioBusBuffers[]> inputBuses, outputBuses;
    Steinberg_Vst_ProcessData data{};
    int32_t numSamples = 0;
    bool ftz = false, daz = false;
    ChangesPlan changes;
    bool hasChanges = false;
};

ChangesPlan readChanges(vtfuzz::ByteReader& in) {
    ChangesPlan plan;
    const uint8_t head = in.byte();
    const int queues = head & 7;
    if (head & 8) {
        plan.reportCount = true;
        plan.reportedCount = static_cast<int32_t>(static_cast<int8_t>(in.byte()));
    }
    for (int q = 0; q < queues; ++q) {
        QueuePlan queue;
        const uint8_t flags = in.byte();
        if (flags & 1) queue.id = in.raw<uint32_t>();
        queue.null = (flags & 2) != 0;
        queue.failGetPoint = (flags & 4) != 0;
        if (flags & 8) {
            queue.reportCount = true;
            queue.reportedCount = static_cast<int32_t>(static_cast<int8_t>(in.byte()));
        }
        const int points = (flags >> 4) & 7;
        for (int p = 0; p < points; ++p) {
            const int32_t offset = in.raw<int32_t>();
            const double value = in.raw<double>();
            queue.points.push_back({offset, value});
        }
        plan.queues.push_back(std::move(queue));
    }
    return plan;
}

// The host's bus records, each exactly as many as there are buses.
std::unique_ptr<Steinberg_Vst_AudioBusBuffers[]> busRecords(const vtfuzz::Buses& buses) {
    if (buses.nullArray()) return nullptr;
    std::unique_ptr<Steinberg_Vst_AudioBusBuffers[]> records(new Steinberg_Vst_AudioBusBuffers[buses.plans.size()]);
    for (size_t b = 0; b < buses.plans.size(); ++b) {
        records[b] = {};
        records[b].numChannels = buses.plans[b].numChannels;
        records[b].channelBuffers32 = buses.table(b);
    }
    return records;
}

void buildBlock(vtfuzz::ByteReader& in, Block& block, uint32_t seed) {
    const uint16_t sizeCode = in.raw<uint16_t>();
    const int32_t sizeChoice = sizeCode % (kMaxBlock + 8);
    block.numSamples = sizeChoice <= kMaxBlock ? sizeChoice : kMaxBlock - sizeChoice;  // -1..-7
    const long samples = std::max(block.numSamples, 0);
    const uint8_t layout = in.byte();
    block.ftz = (layout & 0x20) != 0;
    block.daz = (layout & 0x40) != 0;
    block.hasChanges = (layout & 0x80) != 0;
    block.inputs.read(in, (layout >> 1) & 3, true);
    block.outputs.read(in, (layout >> 3) & 3, true);
    const std::vector<float> palette = vtfuzz::readPalette(in);
    if (block.hasChanges) block.changes = readChanges(in);

    vtfuzz::Buses::lay(block.arena, block.inputs, block.outputs, samples, layout & 1, palette, seed);
    block.inputBuses = busRecords(block.inputs);
    block.outputBuses = busRecords(block.outputs);

    block.data.processMode = Steinberg_Vst_ProcessModes_kRealtime;
    block.data.symbolicSampleSize = Steinberg_Vst_SymbolicSampleSizes_kSample32;
    block.data.numSamples = block.numSamples;
    block.data.numInputs = static_cast<int32_t>(block.inputs.count());
    block.data.numOutputs = static_cast<int32_t>(block.outputs.count());
    block.data.inputs = block.inputBuses.get();
    block.data.outputs = block.outputBuses.get();
}

// Channel 0 of the first bus that has a channel, as the component gathers it.
long firstChannel(const std::vector<std::vector<long>>& buses) {
    for (const auto& bus : buses)
        if (!bus.empty()) return bus[0];
    return -1;
}

vthost::ParameterChanges* hostChanges(const ChangesPlan& plan, vthost::ParameterChanges& changes) {
    if (plan.reportCount) changes.reportParameterCount(plan.reportedCount);
    for (size_t q = 0; q < plan.queues.size(); ++q) {
        const QueuePlan& s = plan.queues[q];
        vthost::ParamValueQueue& queue = changes.addQueue(s.id);
        queue.points = s.points;
        if (s.reportCount) queue.reportPointCount(s.reportedCount);
        if (s.failGetPoint) queue.failGetPoint();
        if (s.null) changes.nullQueueAt(static_cast<int32_t>(q));
    }
    return &changes;
}

void runBlock(vtfuzz::Component& plugin, Model& model, Block& block) {
    vthost::ParameterChanges changes;
    block.data.inputParameterChanges = block.hasChanges ? hostChanges(block.changes, changes)->asInterface() : nullptr;
    const uint64_t n = static_cast<uint64_t>(std::max(block.numSamples, 0));

    // What every buffer must hold afterwards.
    std::vector<float> want = block.arena.floats;
    {
        vtfuzz::FlushScope flush;
        const ChangesPlan* plan = block.hasChanges ? &block.changes : nullptr;
        model.pass(plan, true);
        const long in0 = firstChannel(block.inputs.channels), out0 = firstChannel(block.outputs.channels);
        const bool effectRuns = model.effectCanRun() && in0 >= 0 && out0 >= 0;
        if (effectRuns) {
            std::vector<float> x(want.begin() + in0, want.begin() + in0 + static_cast<long>(n));
            model.process(x.data(), want.data() + out0, n);
        }
        bool skipFirst = effectRuns;
        for (const auto& bus : block.outputs.channels) {
            if (bus.empty()) continue;
            for (size_t c = skipFirst ? 1 : 0; c < bus.size(); ++c)
                if (bus[c] >= 0) std::fill(want.begin() + bus[c], want.begin() + bus[c] + static_cast<long>(n), 0.0f);
            skipFirst = false;
        }
        model.pass(plan, false);
    }

    Steinberg_tresult r = Steinberg_kResultFalse;
    vtfuzz::callWithFlushBits(block.ftz, block.daz,
                              [&] { r = plugin.p().process(plugin.processor, &block.data); });
    VT_FUZZ_CHECK(r == Steinberg_kResultOk, "process answered %d", r);
    block.arena.expect(want, block.numSamples);
}

bool setActive(vtfuzz::Component& plugin, Model& model, float rate, bool in, bool out) {
    const auto& c = plugin.c();
    c.activateBus(plugin.component, Steinberg_Vst_MediaTypes_kAudio, Steinberg_Vst_BusDirections_kInput, 0, in);
    c.activateBus(plugin.component, Steinberg_Vst_MediaTypes_kAudio, Steinberg_Vst_BusDirections_kOutput, 0, out);
    VT_FUZZ_CHECK(c.setActive(plugin.component, 1) == Steinberg_kResultOk, "setActive(true) failed");
    model.activate(rate, in, out);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vtfuzz::ByteReader in(data, size);
    const uint8_t head = in.byte();
    const double rate = kRates[in.byte() % (sizeof kRates / sizeof kRates[0])];
    vtfuzz::Component plugin(vtfuzz::edition(head & 1));
    Model model;
    Steinberg_Vst_ProcessSetup setup{Steinberg_Vst_ProcessModes_kRealtime,
                                     Steinberg_Vst_SymbolicSampleSizes_kSample32, kMaxBlock, rate};
    VT_FUZZ_CHECK(plugin.p().setupProcessing(plugin.processor, &setup) == Steinberg_kResultOk,
                  "setupProcessing failed");
    setActive(plugin, model, static_cast<float>(rate), head & 2, head & 4);

    size_t samples = 0;
    uint32_t seed = 1;
    while (in.left() > 0 && samples < kMaxSamplesPerInput) {
        const uint8_t op = in.byte() % 8;
        if (op <= 4) {
            Block block;
            buildBlock(in, block, seed++);
            runBlock(plugin, model, block);
            samples += static_cast<size_t>(std::max(block.numSamples, 0));
        } else if (op == 5) {
            const float x = in.raw<float>();
            std::vector<uint8_t> bytes(4);
            std::memcpy(bytes.data(), &x, 4);
            vthost::MemoryStream stream(bytes);
            const Steinberg_tresult r = plugin.c().setState(plugin.component, stream.ibstream());
            VT_FUZZ_CHECK(r == (std::isnan(x) ? Steinberg_kResultFalse : Steinberg_kResultOk), "setState answered %d", r);
            if (!std::isnan(x)) model.setState(x);
        } else if (op == 6) {
            vthost::MemoryStream stream;
            VT_FUZZ_CHECK(plugin.c().getState(plugin.component, stream.ibstream()) == Steinberg_kResultOk,
                          "getState failed");
            const float saved = vtfuzz::delayOfSaved(stream.bytes);
            const float want = model.getState();
            VT_FUZZ_CHECK(bitsOf(saved) == bitsOf(want), "saved %a, want %a", static_cast<double>(saved),
                          static_cast<double>(want));
        } else {
            const uint8_t how = in.byte();
            plugin.c().setActive(plugin.component, 0);
            model.deactivate();
            if (!(how & 4)) setActive(plugin, model, static_cast<float>(rate), how & 1, how & 2);
        }
    }
    return 0;
}
