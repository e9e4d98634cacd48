// The CLAP plug-in from any bytes: blocks with parameter events of any time,
// value, type, space and size (and lists that lack them), ports connected or
// missing, in place or not, blocks longer than the activation promised; state
// loads through streams that move any number of bytes per call, fail or
// over-report; saves through streams that take few bytes; value text both
// ways with any capacity; flush and reset between blocks. Loaded from its
// file through clap_entry, as a host loads it.
//
// Input: [rate] [max frames: 2] then operations until the bytes run out:
//   op % 8 0..3  a process call, see readBlock
//          4     state load: [per call] [fault] [length] [bytes]
//          5     state save: [per call] [fault]
//          6     text: [capacity: 2] [value: 8] [id flag] [length] [UTF-8 bytes]
//          7     [what] bit 0: flush with events (readEvents), else reset
//
// Properties: every block leaves every buffer as the model says (the delay
// line cut at each event's frame, the events' values clamped and NaN as 0,
// bit for bit, NaN for NaN; nothing touched for a block longer than
// promised) and MXCSR as at entry; a load takes exactly a 4-byte non-NaN
// record delivered whole and refuses everything else with the value
// unchanged; a save writes the value's record or reports failure; the value
// text stays within the capacity or is refused untouched, and has the
// documented shape and round trip; a typed text gives the documented parse.
#include <dlfcn.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "clap.h"
#include "delay_line.h"
#include "delay_time.h"
#include "fuzz_audio.h"
#include "fuzz_input.h"
#include "value_text_model.h"

namespace {

using vtfuzz::Arena;
using vtfuzz::bitsOf;

constexpr clap_id kDelayId = 0x19151A83;
constexpr double kRates[] = {1000, 8000, 44100, 48000, 96000, 1.5, 44100.7};
constexpr uint32_t kMaxBlock = 8192;
constexpr size_t kMaxSamplesPerInput = 1 << 16;
constexpr int64_t kRecordSize = 4;

// ---- the module and a host that offers no extension ----

struct Module {
    const clap_plugin_entry* entry = nullptr;
    const clap_plugin_factory* factory = nullptr;
    const clap_plugin_descriptor* descriptor = nullptr;
};

const Module& module() {
    static Module m = [] {
        Module loaded;
        void* handle = dlopen(VT_CLAP_MODULE_FILE, RTLD_NOW | RTLD_LOCAL);
        VT_FUZZ_CHECK(handle != nullptr, "%s", dlerror());
        loaded.entry = static_cast<const clap_plugin_entry*>(dlsym(handle, "clap_entry"));
        VT_FUZZ_CHECK(loaded.entry && loaded.entry->init(VT_CLAP_MODULE_FILE), "clap_entry missing or refused");
        loaded.factory =
            static_cast<const clap_plugin_factory*>(loaded.entry->get_factory(CLAP_PLUGIN_FACTORY_ID));
        VT_FUZZ_CHECK(loaded.factory != nullptr, "no plug-in factory");
        loaded.descriptor = loaded.factory->get_plugin_descriptor(loaded.factory, 0);
        VT_FUZZ_CHECK(loaded.descriptor != nullptr, "no descriptor");
        return loaded;
    }();
    return m;
}

const void* noExtension(const clap_host*, const char*) { return nullptr; }
void noRequest(const clap_host*) {}
const clap_host kHost = {CLAP_VERSION_INIT, nullptr,     "fuzz host", "", "", "1", noExtension, noRequest,
                         noRequest,         noRequest};

// One plug-in, made, initialized, activated and processing; destroyed at the end.
class Plugin {
  public:
    Plugin(double rate, uint32_t maxFrames) {
        const Module& m = module();
        plugin = m.factory->create_plugin(m.factory, &kHost, m.descriptor->id);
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

    const clap_plugin* plugin;
    const clap_plugin_params* params;
    const clap_plugin_state* state;
};

// ---- the model ----

// As documented: the value the host sees, a loaded value waiting for the
// audio side, and the delay line.
class Model {
  public:
    Model(float rate, uint32_t maxFrames) : maxFrames_(maxFrames) {
        delayLineInit(&coeffs_);
        delayLineSetSampleRate(&coeffs_, rate);
        memory_.reset(new float[delayLineMemReq(&coeffs_) / sizeof(float)]);
        delayLineMemSet(&coeffs_, &state_, memory_.get());
        reset();
    }
    void reset() {
        delayLineResetCoeffs(&coeffs_);
        delayLineResetState(&coeffs_, &state_);
    }
    bool fits(uint32_t frames) const { return frames <= maxFrames_; }
    void apply(float ms) {
        delayLineSetDelay(&coeffs_, delayMillisecondsToSeconds(ms));
        shown = ms;
    }
    void takeLoaded() {
        if (pending_) apply(loaded_);
        pending_ = false;
    }
    void load(float x) {
        shown = loaded_ = x < 0.0f ? 0.0f : x > 1000.0f ? 1000.0f : x;
        pending_ = true;
    }
    void process(const float* x, float* y, uint64_t n) { delayLineProcess(&coeffs_, &state_, x, y, n); }

    float shown = 0.0f;

  private:
    uint32_t maxFrames_;
    delayLineCoeffs coeffs_;
    delayLineState state_{};
    std::unique_ptr<float[]> memory_;
    float loaded_ = 0.0f;
    bool pending_ = false;
};

// ---- events ----

struct EventList {
    std::vector<std::unique_ptr<unsigned char[]>> records;  // each exactly its declared size
    std::vector<bool> nullAt;
    clap_input_events list{this, &EventList::size, &EventList::get};
    bool nullList = false, noSize = false;

    static uint32_t size(const clap_input_events* l) {
        return static_cast<uint32_t>(static_cast<const EventList*>(l->ctx)->records.size());
    }
    static const clap_event_header* get(const clap_input_events* l, uint32_t i) {
        const EventList* e = static_cast<const EventList*>(l->ctx);
        if (i >= e->records.size() || e->nullAt[i]) return nullptr;
        return reinterpret_cast<const clap_event_header*>(e->records[i].get());
    }
    const clap_input_events* forHost() {
        if (noSize) list.size = nullptr;
        return nullList ? nullptr : &list;
    }
};

// [count: bits 0-2, bit 6 no size function, bit 7 no list] then per event
// [kind] [size] [time: 4] [value: 8]. kind bits 0-1: a "Delay" value, another
// id's value, a modulation of "Delay", a value in another space; bit 2 the
// list's get answers null for it; bit 3 declared shorter than a value event.
void readEvents(vtfuzz::ByteReader& in, EventList& events) {
    const uint8_t head = in.byte();
    events.nullList = (head & 0x80) != 0;
    events.noSize = (head & 0x40) != 0;
    for (int i = 0; i < (head & 7); ++i) {
        const uint8_t kind = in.byte(), sizeByte = in.byte();
        const uint32_t time = in.raw<uint32_t>();
        const double value = in.raw<double>();
        clap_event_param_value e{};
        const uint32_t full = sizeof e;
        e.header.size = (kind & 8) ? sizeof(clap_event_header) + sizeByte % (full - sizeof(clap_event_header))
                                   : full + sizeByte % 8;
        e.header.time = time;
        e.header.space_id = (kind & 3) == 3 ? 1 : CLAP_CORE_EVENT_SPACE_ID;
        e.header.type = (kind & 3) == 2 ? CLAP_EVENT_PARAM_MOD : CLAP_EVENT_PARAM_VALUE;
        e.param_id = (kind & 3) == 1 ? kDelayId + 1 : kDelayId;
        e.note_id = -1;
        e.port_index = e.channel = e.key = -1;
        e.value = value;
        std::unique_ptr<unsigned char[]> record(new unsigned char[e.header.size]());
        std::memcpy(record.get(), &e, std::min<size_t>(e.header.size, full));
        events.records.push_back(std::move(record));
        events.nullAt.push_back((kind & 4) != 0);
    }
}

// The "Delay" value an event carries, as documented: the core space's value
// events of full size for the "Delay" id only, clamped, NaN as 0, -0 as +0.
bool delayValue(const EventList& events, size_t i, float* ms, uint32_t* time) {
    if (events.nullAt[i]) return false;
    clap_event_param_value e{};
    const unsigned char* record = events.records[i].get();
    std::memcpy(&e.header, record, sizeof e.header);
    if (e.header.space_id != CLAP_CORE_EVENT_SPACE_ID || e.header.type != CLAP_EVENT_PARAM_VALUE ||
        e.header.size < sizeof e)
        return false;
    std::memcpy(&e, record, sizeof e);
    if (e.param_id != kDelayId) return false;
    const double v = e.value;
    *ms = static_cast<float>(v != v ? 0.0 : (v < 0.0 ? 0.0 : v > 1000.0 ? 1000.0 : v) + 0.0);
    *time = e.header.time;
    return true;
}

// ---- one block ----

struct Block {
    Arena arena;
    vtfuzz::Buses inputs, outputs;
    std::vector<clap_audio_buffer> inputPorts, outputPorts;
    EventList events;
    clap_process process{};
    bool ftz = false, daz = false;
};

std::vector<clap_audio_buffer> ports(const vtfuzz::Buses& buses) {
    std::vector<clap_audio_buffer> records(buses.specs.size());
    for (size_t p = 0; p < records.size(); ++p) {
        records[p] = {};
        records[p].data32 = buses.table(p);
        records[p].channel_count = static_cast<uint32_t>(buses.specs[p].numChannels);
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
        model.takeLoaded();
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
        const bool listed = !block.events.nullList && !block.events.noSize;
        for (size_t i = 0; listed && i < block.events.records.size(); ++i) {
            float ms;
            uint32_t time;
            if (!delayValue(block.events, i, &ms, &time)) continue;
            const uint32_t at = std::min(time, last);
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

// A host stream: at most perCall bytes a call (0: no limit), and per fault
// bits 0-2 the call (1..7) that fails with -1, bit 3 each call reporting one
// byte more than it was asked for.
struct Stream {
    std::vector<unsigned char> bytes;
    size_t position = 0;
    uint32_t perCall = 0;
    int failingCall = 0, calls = 0;
    bool overReports = false;
    std::vector<unsigned char> written;

    static int64_t read(const clap_istream* s, void* buffer, uint64_t size) {
        Stream* st = static_cast<Stream*>(s->ctx);
        if (++st->calls == st->failingCall) return -1;
        uint64_t n = std::min<uint64_t>(size, st->bytes.size() - st->position);
        if (st->perCall) n = std::min<uint64_t>(n, st->perCall);
        if (n > 0) std::memcpy(buffer, st->bytes.data() + st->position, n);
        st->position += n;
        return st->overReports && n > 0 ? static_cast<int64_t>(size + 1) : static_cast<int64_t>(n);
    }
    static int64_t write(const clap_ostream* s, const void* buffer, uint64_t size) {
        Stream* st = static_cast<Stream*>(s->ctx);
        if (++st->calls == st->failingCall) return -1;
        uint64_t n = st->perCall ? std::min<uint64_t>(size, st->perCall) : size;
        const unsigned char* b = static_cast<const unsigned char*>(buffer);
        st->written.insert(st->written.end(), b, b + n);
        return st->overReports && n > 0 ? static_cast<int64_t>(size + 1) : static_cast<int64_t>(n);
    }
};

Stream readStream(vtfuzz::ByteReader& in) {
    Stream s;
    s.perCall = in.byte() % 8;
    const uint8_t fault = in.byte();
    s.failingCall = fault & 7;
    s.overReports = (fault & 8) != 0;
    return s;
}

// What the load gets: the whole content, if every call until the one that
// reports the end succeeds without over-reporting and no more than 4 bytes
// come; -1 otherwise.
int64_t delivered(const Stream& s) {
    int64_t total = 0;
    for (int call = 1;; ++call) {
        const int64_t room = kRecordSize + 1 - total;
        if (call == s.failingCall) return -1;
        int64_t n = std::min<int64_t>(room, static_cast<int64_t>(s.bytes.size()) - total);
        if (s.perCall) n = std::min<int64_t>(n, s.perCall);
        if (n == 0) return total;
        if (s.overReports) return -1;
        total += n;
        if (total > kRecordSize) return -1;
    }
}

void load(Plugin& plugin, Model& model, vtfuzz::ByteReader& in) {
    Stream s = readStream(in);
    const size_t length = in.byte() % 8;
    for (size_t i = 0; i < length; ++i) s.bytes.push_back(in.byte());
    float x = 0;
    const bool whole = delivered(s) == kRecordSize;
    if (whole) std::memcpy(&x, s.bytes.data(), 4);
    const bool accept = whole && !std::isnan(x);
    clap_istream stream{&s, &Stream::read};
    VT_FUZZ_CHECK(plugin.state->load(plugin.plugin, &stream) == accept, "load of %zu bytes answered %d", length,
                  !accept);
    if (accept) model.load(x);
    VT_FUZZ_CHECK(bitsOf(plugin.value()) == bitsOf(static_cast<double>(model.shown)), "value %a after a load, want %a",
                  plugin.value(), static_cast<double>(model.shown));
}

void save(Plugin& plugin, const Model& model, vtfuzz::ByteReader& in) {
    Stream s = readStream(in);
    clap_ostream stream{&s, &Stream::write};
    const bool saved = plugin.state->save(plugin.plugin, &stream);
    // Every call moves at least one byte until the fault, so the fault
    // decides when it comes within the calls the record needs.
    const int64_t per = s.perCall ? s.perCall : kRecordSize;
    const int needed = static_cast<int>((kRecordSize + per - 1) / per);
    const bool whole = !s.overReports && !(s.failingCall >= 1 && s.failingCall <= needed);
    VT_FUZZ_CHECK(saved == whole, "save answered %d", saved);
    if (!saved) return;
    unsigned char want[4];
    std::memcpy(want, &model.shown, 4);
    VT_FUZZ_CHECK(s.written.size() == 4 && std::memcmp(s.written.data(), want, 4) == 0, "saved %zu bytes",
                  s.written.size());
}

// ---- text ----

void text(Plugin& plugin, vtfuzz::ByteReader& in) {
    const uint32_t capacity = in.raw<uint16_t>() % 300;
    const double value = in.raw<double>();
    const bool otherId = in.byte() & 1;
    const clap_id id = otherId ? kDelayId ^ 1 : kDelayId;
    std::vector<char> typed(in.byte() % 200);
    for (char& c : typed) c = static_cast<char>(in.byte());
    typed.erase(std::find(typed.begin(), typed.end(), '\0'), typed.end());
    typed.push_back('\0');

    // Exactly capacity bytes, so a write past them is seen.
    std::unique_ptr<char[]> buffer(new char[capacity]);
    std::fill(buffer.get(), buffer.get() + capacity, '\x5A');
    const bool shown = plugin.params->value_to_text(plugin.plugin, id, value, buffer.get(), capacity);
    if (shown) {
        VT_FUZZ_CHECK(!otherId, "another id's value shown");
        vtfuzz::checkValueText(buffer.get(), std::min<size_t>(capacity, vtfuzz::kValueTextUnits), value);
    } else {
        for (uint32_t i = 0; i < capacity; ++i) VT_FUZZ_CHECK(buffer[i] == '\x5A', "refused text written");
        // Refused for another id, or for a text that does not fit.
        if (!otherId) {
            std::unique_ptr<char[]> roomy(new char[vtfuzz::kValueTextUnits]);
            VT_FUZZ_CHECK(plugin.params->value_to_text(plugin.plugin, id, value, roomy.get(), vtfuzz::kValueTextUnits),
                          "value %a has no text", value);
            VT_FUZZ_CHECK(std::strlen(roomy.get()) + 1 > capacity, "text refused though it fits");
        }
    }

    std::unique_ptr<char[]> exact(new char[typed.size()]);
    std::copy(typed.begin(), typed.end(), exact.get());
    double parsed = -7.0;
    const bool read = plugin.params->text_to_value(plugin.plugin, id, exact.get(), &parsed);
    VT_FUZZ_CHECK(read == !otherId, "text_to_value answered %d", read);
    const double want = read ? vtfuzz::documentedParse(exact.get()) : -7.0;
    VT_FUZZ_CHECK(bitsOf(parsed) == bitsOf(want), "parsed %a, documented parse gives %a", parsed, want);
}

void flushOrReset(Plugin& plugin, Model& model, vtfuzz::ByteReader& in) {
    if (!(in.byte() & 1)) {
        plugin.plugin->reset(plugin.plugin);
        model.reset();
        return;
    }
    EventList events;
    readEvents(in, events);
    {
        vtfuzz::FlushScope flush;
        model.takeLoaded();
        const bool listed = !events.nullList && !events.noSize;
        for (size_t i = 0; listed && i < events.records.size(); ++i) {
            float ms;
            uint32_t time;
            if (delayValue(events, i, &ms, &time)) model.apply(ms);
        }
    }
    // Flush runs on the audio thread too, with the flush bits as the host left them.
    vtfuzz::FlushScope flush;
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
