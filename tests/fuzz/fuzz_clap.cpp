// The CLAP plug-in from any bytes: blocks with parameter events of any time,
// value, type, space and size (or no list at all), ports connected or
// missing, in place or not, blocks longer than the activation promised; state
// loads through streams that move any number of bytes per call, fail or
// over-report; saves through such streams; value text both ways with any
// capacity; flush and reset between blocks. Loaded from its file through
// clap_entry and driven with the CLAP test host's objects (tests/clap/host).
//
// Input: [rate] [max frames: 2] then operations until the bytes run out:
//   op % 8 0..3  a process call, see readBlock
//          4     state load: [faults] [length] [bytes], see readFaults
//          5     state save: [faults]
//          6     text: [capacity: 2] [value: 8] [id flag] [length] [UTF-8 bytes]
//          7     [what] bit 0: flush with events (readEvents), else reset
//
// Properties: every block leaves every buffer as the model says (the delay
// line cut at each event's frame, the events' values clamped to the table's
// range, NaN as its minimum, -0 as +0, bit for bit, NaN for NaN; nothing
// touched for a block longer than promised) and MXCSR as at entry, and the value the host reads is the one
// last applied or loaded; a load (of up to 255 bytes) takes
// exactly a record delivered whole, the 4-byte one that every table reads or
// a versioned one, with no NaN for a row of the table, and refuses everything
// else with every value unchanged; a save moves the record of every row's
// value as the stream's answers say, or reports failure; the value text is the documented one (the nearest
// hundredth and the unit), written whole within the capacity and nothing after it, or refused untouched when
// it does not fit; typed back it gives the double nearest the hundredths it shows, whose text is the same
// again; a typed text gives the documented value, or is refused with the value untouched.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "clap.h"
#include "clap_events.h"
#include "clap_module.h"
#include "clap_streams.h"
#include "clap_test_host.h"
#include "clap_value_text_model.h"
#include "delay_reference.h"
#include "fuzz_audio.h"
#include "fuzz_input.h"
#include "state_record.h"
#include "table_record.h"
#include "table_values.h"

namespace {

using vtfuzz::Arena;
using vtfuzz::bitsOf;

using vtclap::kDelayId;
using vtclap::kUnknownId;
constexpr double kRates[] = {1000, 8000, 44100, 48000, 96000, 1.5, 44100.7};
constexpr uint32_t kMaxBlock = 8192;
constexpr size_t kMaxSamplesPerInput = 1 << 16;
// The 4-byte record every table reads.
constexpr int64_t kShortRecordSize = stateRecordShortSize;

// ---- the module and one plug-in ----

const vtclap::ClapModule& module() {
    static vtclap::ClapModule m(true);
    VT_FUZZ_CHECK(m.ok() && m.factory(), "CLAP module: %s", m.error().c_str());
    return m;
}

// One plug-in for a test host, made, initialized, activated and processing;
// destroyed at the end.
class Plugin {
  public:
    Plugin(double rate, uint32_t maxFrames) {
        const clap_plugin_factory* factory = module().factory();
        const clap_plugin_descriptor* descriptor = factory->get_plugin_descriptor(factory, 0);
        plugin = factory->create_plugin(factory, host_.host(), descriptor->id);
        VT_FUZZ_CHECK(plugin && plugin->init(plugin), "plug-in not created");
        params = static_cast<const clap_plugin_params*>(plugin->get_extension(plugin, CLAP_EXT_PARAMS));
        state = static_cast<const clap_plugin_state*>(plugin->get_extension(plugin, CLAP_EXT_STATE));
        VT_FUZZ_CHECK(params && state, "params or state missing");
        VT_FUZZ_CHECK(plugin->activate(plugin, rate, 1, maxFrames), "activate at %g refused", rate);
        VT_FUZZ_CHECK(plugin->start_processing(plugin), "start_processing refused");
    }
    ~Plugin() {
        plugin->stop_processing(plugin);
        plugin->deactivate(plugin);
        plugin->destroy(plugin);
    }
    Plugin(const Plugin&) = delete;
    Plugin& operator=(const Plugin&) = delete;

    double value() const {
        double v = -1;
        VT_FUZZ_CHECK(params->get_value(plugin, kDelayId, &v), "get_value refused");
        return v;
    }
    // Every row's value, in the table's order, as the single precision it is stored in.
    std::vector<float> values() const {
        std::vector<float> all;
        for (const parameterDef& row : dataParameters) {
            double v = -1;
            VT_FUZZ_CHECK(params->get_value(plugin, row.id, &v), "get_value of %s refused", row.symbol);
            all.push_back(static_cast<float>(v));
        }
        return all;
    }

    const clap_plugin* plugin;
    const clap_plugin_params* params;
    const clap_plugin_state* state;

  private:
    vtclap::TestHost host_;
};

// ---- the model ----

// As documented: the value the host sees, a value handed over from outside
// a block (a load, a flush) waiting for the next block, and the delay line.
class Model {
  public:
    Model(float rate, uint32_t maxFrames) : maxFrames_(maxFrames) {
        line_.activate(rate);
        line_.setMs(shown);
    }
    void reset() { line_.reset(); }
    bool fits(uint32_t frames) const { return frames <= maxFrames_; }
    void apply(float ms) {
        line_.setMs(ms);
        shown = ms;
    }
    void takeHandedOver() {
        if (pending_) apply(handedOver_);
        pending_ = false;
    }
    void handOver(float ms) {
        shown = handedOver_ = ms;
        pending_ = true;
    }
    // A load's values, every row clamped: the delay row handed over.
    void load(const std::vector<float>& values) {
        others_ = values;
        handOver(values[delayRowIndex]);
    }
    // Every row's value as the host reads it.
    std::vector<float> values() const {
        std::vector<float> v = others_;
        v[delayRowIndex] = shown;
        return v;
    }
    void process(const float* x, float* y, uint64_t n) { line_.process(x, y, n); }

    float shown = vttable::kDelayDefaultMs;

  private:
    uint32_t maxFrames_;
    vtref::DelayReference line_;
    float handedOver_ = vttable::kDelayDefaultMs;
    bool pending_ = false;
    // The rows but the delay row: only a load changes them.
    std::vector<float> others_ = vttable::defaults();
};

// ---- events ----

// One event as the input gave it, for the host's list and for the model.
struct EventPlan {
    uint8_t kind;  // 0 a "Delay" value, 1 another id's value, 2 a modulation, 3 a value in another space
    bool shortSize;
    uint32_t size, time;
    double value;
};

struct Events {
    std::vector<EventPlan> plans;
    vtclap::InputEvents list;
    bool missing = false;
    const clap_input_events* forHost() const { return missing ? nullptr : list.list(); }
};

// [count: bits 0-2, bit 7 no list] then per event [kind] [size] [time: 4]
// [value: 8]; kind bits 0-1 as EventPlan, bit 3 a value event declared
// shorter than its record.
void readEvents(vtfuzz::ByteReader& in, Events& events) {
    const uint8_t head = in.byte();
    events.missing = (head & 0x80) != 0;
    constexpr uint32_t full = sizeof(clap_event_param_value), header = sizeof(clap_event_header);
    for (int i = 0; i < (head & 7); ++i) {
        EventPlan e;
        const uint8_t kind = in.byte(), sizeByte = in.byte();
        e.kind = kind & 3;
        e.shortSize = (kind & 8) != 0;
        e.size = e.shortSize ? header + sizeByte % (full - header) : full + sizeByte % 8;
        e.time = in.raw<uint32_t>();
        e.value = in.raw<double>();
        if (e.kind == 2)
            events.list.paramMod(e.time, e.value);
        else
            events.list.paramValue(e.time, e.value, e.kind == 1 ? kUnknownId : kDelayId,
                                   e.kind == 3 ? 1 : CLAP_CORE_EVENT_SPACE_ID, e.size);
        events.plans.push_back(e);
    }
}

// The "Delay" value an event carries, as documented: the core space's value
// events of full size for the "Delay" id only, clamped, NaN as the minimum, -0 as +0.
bool delayValue(const EventPlan& e, float* ms) {
    if (e.kind != 0 || e.shortSize) return false;
    const double v = e.value;
    *ms = vttable::storedMs(v);
    return true;
}

// ---- one block ----

struct Block {
    Arena arena;
    vtfuzz::Buses inputs, outputs;
    std::vector<clap_audio_buffer> inputPorts, outputPorts;
    Events events;
    clap_process process{};
    bool ftz = false, daz = false;
};

std::vector<clap_audio_buffer> ports(const vtfuzz::Buses& buses) {
    std::vector<clap_audio_buffer> records(buses.plans.size());
    for (size_t p = 0; p < records.size(); ++p) {
        records[p] = {};
        records[p].data32 = buses.table(p);
        records[p].channel_count = static_cast<uint32_t>(buses.plans[p].numChannels);
    }
    return records;
}

// [frames: 2] [layout] [port bytes] [palette] [events]; layout bit 0 in
// place, bits 1-2 and 3-4 the input and output port counts (3: a missing
// array said to hold one port), bit 5 FTZ, bit 6 DAZ at entry.
void readBlock(vtfuzz::ByteReader& in, Block& block, uint32_t& seed) {
    const uint32_t frames = in.raw<uint16_t>() % (kMaxBlock + 1);
    const uint8_t layout = in.byte();
    block.ftz = (layout & 0x20) != 0;
    block.daz = (layout & 0x40) != 0;
    block.inputs.read(in, (layout >> 1) & 3, false);
    block.outputs.read(in, (layout >> 3) & 3, false);
    const std::vector<float> palette = vtfuzz::readPalette(in);
    readEvents(in, block.events);

    vtfuzz::Buses::lay(block.arena, block.inputs, block.outputs, frames, layout & 1, palette, seed);
    block.inputPorts = ports(block.inputs);
    block.outputPorts = ports(block.outputs);

    block.process.steady_time = -1;
    block.process.frames_count = frames;
    block.process.audio_inputs = block.inputs.nullArray() ? nullptr : block.inputPorts.data();
    block.process.audio_outputs = block.outputs.nullArray() ? nullptr : block.outputPorts.data();
    block.process.audio_inputs_count = block.inputs.count();
    block.process.audio_outputs_count = block.outputs.count();
    block.process.in_events = block.events.forHost();
}

// Channel 0 of port 0, or -1.
long mainChannel(const vtfuzz::Buses& buses) {
    if (buses.channels.empty() || buses.channels[0].empty()) return -1;
    return buses.channels[0][0];
}

uint32_t runBlock(Plugin& plugin, Model& model, vtfuzz::ByteReader& in, uint32_t& seed) {
    Block block;
    readBlock(in, block, seed);
    const uint32_t frames = block.process.frames_count;

    std::vector<float> want = block.arena.floats;
    const bool fits = model.fits(frames);
    {
        vtfuzz::FlushScope flush;
        model.takeHandedOver();
        const long x = mainChannel(block.inputs), y = mainChannel(block.outputs);
        const bool run = fits && x >= 0 && y >= 0;
        // The input as it was, for in-place blocks.
        const std::vector<float> input = x >= 0 ? std::vector<float>(want.begin() + x, want.begin() + x + frames)
                                                : std::vector<float>();
        auto piece = [&](uint32_t from, uint32_t to) {
            model.process(input.data() + from, want.data() + y + from, to - from);
        };
        const uint32_t last = frames > 0 ? frames - 1 : 0;
        uint32_t done = 0;
        for (size_t i = 0; !block.events.missing && i < block.events.plans.size(); ++i) {
            float ms;
            if (!delayValue(block.events.plans[i], &ms)) continue;
            const uint32_t at = std::min(block.events.plans[i].time, last);
            if (at > done) {
                if (run) piece(done, at);
                done = at;
            }
            model.apply(ms);
        }
        if (run) piece(done, frames);
        for (size_t p = 0; fits && p < block.outputs.channels.size(); ++p)
            for (long channel : block.outputs.channels[p])
                if (channel >= 0 && !(run && channel == y))
                    std::fill(want.begin() + channel, want.begin() + channel + frames, 0.0f);
    }
    clap_process_status status = -1;
    vtfuzz::callWithFlushBits(block.ftz, block.daz,
                              [&] { status = plugin.plugin->process(plugin.plugin, &block.process); });
    VT_FUZZ_CHECK(status == (fits ? CLAP_PROCESS_CONTINUE : CLAP_PROCESS_ERROR), "process answered %d", status);
    block.arena.expect(want, static_cast<int32_t>(frames));
    VT_FUZZ_CHECK(bitsOf(plugin.value()) == bitsOf(static_cast<double>(model.shown)), "value %a, want %a",
                  plugin.value(), static_cast<double>(model.shown));
    return frames;
}

// ---- state ----

// [faults]: bits 0-2 bytes per call (7: no limit), bits 3-5 the first call
// (0-based) that fails with -1 if bit 6 is set, bit 7 every call reporting
// one byte more than it moved.
vtclap::StreamFaults readFaults(vtfuzz::ByteReader& in) {
    const uint8_t f = in.byte();
    vtclap::StreamFaults faults;
    faults.maxPerCall = (f & 7) == 7 ? -1 : (f & 7);
    if (f & 0x40) faults.failFromCall = (f >> 3) & 7;
    faults.overReport = (f & 0x80) != 0;
    return faults;
}

// Bytes a call of the host's stream moves, as its faults have it; -1 for a failing call.
int64_t moved(const vtclap::StreamFaults& faults, int call, int64_t asked, int64_t available) {
    if (faults.failFromCall >= 0 && call >= faults.failFromCall) return -1;
    int64_t n = std::min(asked, available);
    return faults.maxPerCall >= 0 ? std::min<int64_t>(n, faults.maxPerCall) : n;
}

// What a load sees, as documented: it reads until a call answers 0, into a
// record one byte longer than the longest record; a failing call, a count
// beyond what was asked, or more bytes than the longest record refuse it. An
// over-reporting stream can leave bytes of the record unwritten, whose value
// no one knows.
struct LoadView {
    bool refused = false;
    int64_t length = 0;
    bool known = true;  // every byte up to the length came from the stream
    std::vector<unsigned char> record = std::vector<unsigned char>(stateRecordMaxSize + 1);
};

LoadView viewOfLoad(const vtclap::InputStream& s) {
    LoadView v;
    std::vector<bool> written(stateRecordMaxSize + 1);
    int64_t position = 0;
    for (int call = 0;; ++call) {
        const int64_t room = stateRecordMaxSize + 1 - v.length;
        const int64_t n = moved(s.faults, call, room, static_cast<int64_t>(s.bytes.size()) - position);
        if (n < 0) return v.refused = true, v;
        if (n == 0) break;
        for (int64_t i = 0; i < n; ++i) {
            v.record[static_cast<size_t>(v.length + i)] = s.bytes[static_cast<size_t>(position + i)];
            written[static_cast<size_t>(v.length + i)] = true;
        }
        position += n;
        const int64_t reported = s.faults.overReport ? n + 1 : n;
        if (reported > room) return v.refused = true, v;
        v.length += reported;
        if (v.length > stateRecordMaxSize) return v.refused = true, v;
    }
    for (int64_t i = 0; i < v.length; ++i) v.known = v.known && written[static_cast<size_t>(i)];
    return v;
}

uint32_t wordAt(const std::vector<unsigned char>& bytes, int64_t at) {
    uint32_t w;
    std::memcpy(&w, bytes.data() + at, 4);
    return w;
}

// The values a record of exactly length bytes gives, as documented: the
// 4-byte record sets the delay row, a versioned one (marker, version 1, a
// count of at most 64 that gives its length) the rows of the ids it holds,
// the last entry of an id counting; every other row gets its default. False
// for any other length or header, or a NaN for a row of the table. Values
// are clamped to their row's range, and put on its steps where it has them.
bool recordValues(const std::vector<unsigned char>& record, int64_t length, std::vector<float>* values) {
    *values = vttable::defaults();
    float v;
    if (length == kShortRecordSize) {
        std::memcpy(&v, record.data(), 4);
        if (std::isnan(v)) return false;
        (*values)[delayRowIndex] = vttable::clampedMs(v);
        return true;
    }
    if (length < stateRecordHeaderSize || wordAt(record, 0) != stateRecordMarker ||
        wordAt(record, 4) != stateRecordVersion || wordAt(record, 8) > stateRecordMaxEntries ||
        stateRecordHeaderSize + stateRecordEntrySize * wordAt(record, 8) != length)
        return false;
    for (int64_t at = stateRecordHeaderSize; at < length; at += stateRecordEntrySize) {
        const int row = parameterIndexFromId(wordAt(record, at));
        if (row < 0) continue;
        std::memcpy(&v, record.data() + at + 4, 4);
        if (std::isnan(v)) return false;
        // A whole number, a switch or a list index goes to its nearest step.
        const parameterDef& p = dataParameters[row];
        (*values)[static_cast<size_t>(row)] =
            static_cast<float>(parameterIsDiscrete(p) ? parameterPlainFromHostValue(p, v) : parameterClampPlain(p, v));
    }
    return true;
}

void load(Plugin& plugin, Model& model, vtfuzz::ByteReader& in) {
    vtclap::InputStream s;
    s.faults = readFaults(in);
    const size_t length = in.byte();
    for (size_t i = 0; i < length; ++i) s.bytes.push_back(in.byte());
    const LoadView view = viewOfLoad(s);
    const bool loaded = plugin.state->load(plugin.plugin, s.stream());
    std::vector<float> values;
    if (view.refused) {
        VT_FUZZ_CHECK(!loaded, "load of %zu bytes taken", length);
    } else if (view.known) {
        const bool valid = recordValues(view.record, view.length, &values);
        VT_FUZZ_CHECK(loaded == valid, "load of %lld bytes answered %d", static_cast<long long>(view.length),
                      loaded);
        if (loaded) model.load(values);
    } else if (loaded) {
        // A record the stream only said it filled: whatever values it held, clamped.
        model.load(plugin.values());
    }
    const std::vector<float> got = plugin.values(), want = model.values();
    VT_FUZZ_CHECK(std::memcmp(got.data(), want.data(), sizeof(float) * want.size()) == 0,
                  "values after a load differ from the model's (delay %a, want %a)",
                  static_cast<double>(got[delayRowIndex]), static_cast<double>(want[delayRowIndex]));
}

void save(Plugin& plugin, const Model& model, vtfuzz::ByteReader& in) {
    vtclap::OutputStream s;
    s.faults = readFaults(in);
    const std::vector<uint8_t> record = vttable::recordOf(model.values());
    const int64_t size = static_cast<int64_t>(record.size());
    // What the save moves, as documented: it writes until the stream has
    // taken (by its answers) the whole record; a call that fails, takes
    // nothing or answers more than asked ends it with failure.
    std::vector<uint8_t> want;
    bool whole = true;
    for (int64_t done = 0, call = 0; done < size; ++call) {
        const int64_t room = size - done;
        const int64_t n = moved(s.faults, static_cast<int>(call), room, room);
        if (n <= 0) {
            whole = false;
            break;
        }
        want.insert(want.end(), record.begin() + done, record.begin() + done + n);
        const int64_t reported = s.faults.overReport ? n + 1 : n;
        if (reported > room) {
            whole = false;
            break;
        }
        done += reported;
    }
    const bool saved = plugin.state->save(plugin.plugin, s.stream());
    VT_FUZZ_CHECK(saved == whole, "save answered %d", saved);
    VT_FUZZ_CHECK(s.bytes == want, "saved %zu bytes, want %zu", s.bytes.size(), want.size());
}

// ---- text ----

void text(Plugin& plugin, vtfuzz::ByteReader& in) {
    const uint32_t capacity = in.raw<uint16_t>() % 300;
    const double value = in.raw<double>();
    const bool otherId = in.byte() & 1;
    const clap_id id = otherId ? kUnknownId : kDelayId;
    std::vector<char> typed(in.byte() % 200);
    for (char& c : typed) c = static_cast<char>(in.byte());
    typed.erase(std::find(typed.begin(), typed.end(), '\0'), typed.end());
    typed.push_back('\0');

    // Exactly capacity bytes, so a write past them is seen.
    std::unique_ptr<char[]> buffer(new char[capacity]);
    std::fill(buffer.get(), buffer.get() + capacity, '\x5A');
    const bool shown = plugin.params->value_to_text(plugin.plugin, id, value, buffer.get(), capacity);
    const std::string want = vtfuzz::clapExpectedText(value);
    if (shown) {
        VT_FUZZ_CHECK(!otherId, "another id's value shown");
        VT_FUZZ_CHECK(want.size() < capacity && std::memcmp(buffer.get(), want.c_str(), want.size() + 1) == 0,
                      "value %a shown otherwise than \"%s\"", value, want.c_str());
        for (size_t i = want.size() + 1; i < capacity; ++i)
            VT_FUZZ_CHECK(buffer[i] == '\x5A', "byte %zu written after the text", i);
        // Typed back: the double nearest the hundredths shown, and the same text again.
        double back = -7.0;
        VT_FUZZ_CHECK(plugin.params->text_to_value(plugin.plugin, id, buffer.get(), &back), "\"%s\" refused",
                      want.c_str());
        const double hundredths = static_cast<double>(vtfuzz::clapShownHundredths(value));
        VT_FUZZ_CHECK(bitsOf(back) == bitsOf(hundredths / 100.0), "\"%s\" reads as %a", want.c_str(), back);
        std::fill(buffer.get(), buffer.get() + capacity, '\x5A');
        VT_FUZZ_CHECK(plugin.params->value_to_text(plugin.plugin, id, back, buffer.get(), capacity) &&
                          std::strcmp(buffer.get(), want.c_str()) == 0,
                      "\"%s\" typed back shows as \"%.*s\"", want.c_str(), static_cast<int>(capacity),
                      buffer.get());
    } else {
        for (uint32_t i = 0; i < capacity; ++i) VT_FUZZ_CHECK(buffer[i] == '\x5A', "refused text written");
        // Refused for another id, or for a text that does not fit.
        VT_FUZZ_CHECK(otherId || want.size() + 1 > capacity, "\"%s\" refused in %u bytes", want.c_str(),
                      capacity);
    }

    std::unique_ptr<char[]> exact(new char[typed.size()]);
    std::copy(typed.begin(), typed.end(), exact.get());
    double parsed = -7.0, documented = -7.0;
    const bool read = plugin.params->text_to_value(plugin.plugin, id, exact.get(), &parsed);
    const bool valid = vtfuzz::clapExpectedValue(exact.get(), &documented);
    VT_FUZZ_CHECK(read == (valid && !otherId), "text_to_value answered %d", read);
    if (!read) documented = -7.0;
    VT_FUZZ_CHECK(bitsOf(parsed) == bitsOf(documented), "parsed %a, documented value %a", parsed, documented);
}

void flushOrReset(Plugin& plugin, Model& model, vtfuzz::ByteReader& in) {
    if (!(in.byte() & 1)) {
        plugin.plugin->reset(plugin.plugin);
        model.reset();
        return;
    }
    Events events;
    readEvents(in, events);
    // Flush runs on the audio thread too, with the flush bits as the host left them.
    vtfuzz::FlushScope flush;
    bool any = false;
    float last = 0.0f;
    for (size_t i = 0; !events.missing && i < events.plans.size(); ++i) any = delayValue(events.plans[i], &last) || any;
    if (any) model.handOver(last);
    plugin.params->flush(plugin.plugin, events.forHost(), nullptr);
}

}  // namespace

// Loaded before the first input, so that the fuzzer counts the module's coverage.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    module();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vtfuzz::ByteReader in(data, size);
    const double rate = kRates[in.byte() % (sizeof kRates / sizeof kRates[0])];
    const uint32_t maxFrames = 1 + in.raw<uint16_t>() % kMaxBlock;
    Plugin plugin(rate, maxFrames);
    Model model(static_cast<float>(rate), maxFrames);

    size_t samples = 0;
    uint32_t seed = 1;
    while (in.left() > 0 && samples < kMaxSamplesPerInput) {
        const uint8_t op = in.byte() % 8;
        if (op <= 3)
            samples += runBlock(plugin, model, in, seed);
        else if (op == 4)
            load(plugin, model, in);
        else if (op == 5)
            save(plugin, model, in);
        else if (op == 6)
            text(plugin, in);
        else
            flushOrReset(plugin, model, in);
    }
    return 0;
}
