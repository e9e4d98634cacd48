// The kinds test build's CLAP plug-in through clap_entry, as clap-validator
// and a host's generic editor meet it: each row's record and flags, its
// text both ways (the validator's param-conversions rules), the state (its
// state rules: saved, loaded into a fresh instance and saved again, the same
// bytes; out-of-range values back in their kind), the automation of each
// row heard from its event's frame, the read-only peak as output events and
// get_value, and the stereo ports with their channels apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "clap.h"
#include "clap_events.h"
#include "clap_streams.h"
#include "kinds_clap_plugin.h"
#include "kinds_table.h"
#include "state_record.h"
#include "table_record.h"
#include "test_signal.h"

namespace vtkinds {
namespace {

constexpr double kRate = 48000.0;
constexpr size_t kFrames = 512;

#define ASSERT_CLAP_OK(p) ASSERT_TRUE((p).ok()) << (p).error()

// The two test signals, one per channel, apart in seed and level.
Channels stereoSignal(size_t n = kFrames) {
    Channels x{vthost::testSignal(n, 1), vthost::testSignal(n, 2)};
    for (float& v : x[1]) v *= 0.5f;
    return x;
}

float peakOf(const Channels& y) {
    float peak = 0.0f;
    for (const auto& channel : y)
        for (float v : channel) peak = std::max(peak, std::fabs(v));
    return peak;
}

const clap_plugin_state* stateOf(const KindsClap& p) {
    return static_cast<const clap_plugin_state*>(p.extension(CLAP_EXT_STATE));
}

std::vector<uint8_t> saved(const KindsClap& p) {
    vtclap::OutputStream out;
    return stateOf(p)->save(p.plugin, out.stream()) ? out.bytes : std::vector<uint8_t>{};
}

bool load(const KindsClap& p, const std::vector<uint8_t>& bytes) {
    vtclap::InputStream in(bytes);
    return stateOf(p)->load(p.plugin, in.stream());
}

// Values set at once, as a host's flush sets them.
void flush(const KindsClap& p, const std::vector<std::pair<int, double>>& values) {
    vtclap::InputEvents events;
    for (const auto& v : values) events.paramValue(0, v.second, kRows[v.first].id);
    vtclap::OutputEvents out;
    p.params->flush(p.plugin, events.list(), out.list());
}

std::string textOf(const KindsClap& p, int row, double plain, uint32_t capacity = 64) {
    char text[64];
    if (!p.params->value_to_text(p.plugin, kRows[row].id, plain, text, capacity)) return "<refused>";
    return text;
}

// The plain value a text reads as, or NaN when it is refused.
double valueOf(const KindsClap& p, int row, const char* text) {
    double v = 0;
    return p.params->text_to_value(p.plugin, kRows[row].id, text, &v) ? v : std::nan("");
}

// An output list that takes a parameter value event only while `accept` is
// true, and records what it took.
struct OutputList {
    OutputList() : list{this, push} {}
    static bool push(const clap_output_events* l, const clap_event_header* event) {
        auto* self = static_cast<OutputList*>(l->ctx);
        ++self->tries;
        if (!self->accept) return false;
        if (event->space_id == CLAP_CORE_EVENT_SPACE_ID && event->type == CLAP_EVENT_PARAM_VALUE &&
            event->size == sizeof(clap_event_param_value))
            self->taken.push_back(*reinterpret_cast<const clap_event_param_value*>(event));
        return true;
    }
    clap_output_events list;
    bool accept = true;
    int tries = 0;
    std::vector<clap_event_param_value> taken;
};

// One block over io in place, with this output list (null: none).
clap_process_status runBlock(KindsClap& p, Channels& io, const clap_output_events* out) {
    std::vector<float*> channels;
    for (auto& c : io) channels.push_back(c.data());
    clap_audio_buffer in{channels.data(), nullptr, static_cast<uint32_t>(io.size()), 0, 0};
    clap_audio_buffer outBuffer = in;
    vtclap::InputEvents none;
    const clap_process block{-1, static_cast<uint32_t>(io.empty() ? 0 : io[0].size()), nullptr, &in, &outBuffer,
                             1, 1, none.list(), out};
    return p.plugin->process(p.plugin, &block);
}

// The flags each row must carry, written out by name: a continuous float is
// automatable and nothing else; CLAP's stepped values are whole numbers, so
// the hidden trim's half-decibel steps leave it unstepped.
struct RowFlags {
    const char* symbol;
    uint32_t flags;
};
constexpr uint32_t kAutomatable = CLAP_PARAM_IS_AUTOMATABLE;
const RowFlags kFlags[] = {
    {"cutoff", kAutomatable},
    {"gain", kAutomatable},
    {"offset", kAutomatable | CLAP_PARAM_IS_STEPPED},
    {"routing", kAutomatable | CLAP_PARAM_IS_STEPPED | CLAP_PARAM_IS_ENUM},
    {"bypass", kAutomatable | CLAP_PARAM_IS_STEPPED | CLAP_PARAM_IS_BYPASS},
    {"peak", CLAP_PARAM_IS_READONLY},
    {"trim", kAutomatable | CLAP_PARAM_IS_HIDDEN},
};

bool isWhole(double v) { return v == std::floor(v); }

TEST(KindsClapParams, EachRowsRecordAndFlagsAsTheTableHasThem) {
    KindsClap p;
    ASSERT_CLAP_OK(p);
    ASSERT_EQ(p.params->count(p.plugin), uint32_t(kRowCount));
    int bypassRows = 0;
    std::vector<std::string> names;
    for (int i = 0; i < kRowCount; ++i) {
        const parameterDef& row = kRows[i];
        SCOPED_TRACE(row.symbol);
        clap_param_info info;
        memset(&info, 0xCC, sizeof info);
        ASSERT_TRUE(p.params->get_info(p.plugin, uint32_t(i), &info));
        EXPECT_EQ(info.id, row.id);
        EXPECT_STREQ(info.name, row.name);
        EXPECT_STREQ(info.module, "");
        EXPECT_EQ(info.cookie, nullptr);
        EXPECT_EQ(info.min_value, row.minimum);
        EXPECT_EQ(info.max_value, row.maximum);
        EXPECT_EQ(info.default_value, row.defaultValue);
        const auto expected = std::find_if(std::begin(kFlags), std::end(kFlags),
                                           [&](const RowFlags& f) { return parameterSymbolIs(f.symbol, row.symbol); });
        ASSERT_NE(expected, std::end(kFlags)) << "a row this test does not know";
        EXPECT_EQ(info.flags, expected->flags);

        // The validator's rules of a record: a finite range, the default in
        // it, whole numbers for a stepped row, a bypass that is stepped, one
        // name per row.
        EXPECT_TRUE(std::isfinite(info.min_value) && std::isfinite(info.max_value));
        EXPECT_LT(info.min_value, info.max_value);
        EXPECT_TRUE(info.default_value >= info.min_value && info.default_value <= info.max_value);
        if (info.flags & CLAP_PARAM_IS_STEPPED) {
            EXPECT_TRUE(isWhole(info.min_value) && isWhole(info.max_value) && isWhole(info.default_value));
        }
        if (info.flags & CLAP_PARAM_IS_ENUM) {
            EXPECT_TRUE(info.flags & CLAP_PARAM_IS_STEPPED);
        }
        if (info.flags & CLAP_PARAM_IS_BYPASS) {
            ++bypassRows;
            EXPECT_TRUE(info.flags & CLAP_PARAM_IS_STEPPED);
        }
        EXPECT_EQ(std::count(names.begin(), names.end(), info.name), 0);
        names.push_back(info.name);
        // A fresh instance shows every default, the meter's included.
        EXPECT_EQ(p.value(row.id), row.defaultValue);
    }
    EXPECT_EQ(bypassRows, 1);
    clap_param_info info;
    EXPECT_FALSE(p.params->get_info(p.plugin, uint32_t(kRowCount), &info));
}

// The values a conversion is tried at: the ends, the default, a spread over
// the host's scale, and every step of a discrete row.
std::vector<double> valuesToTry(const parameterDef& row) {
    std::vector<double> values{row.minimum, row.maximum, row.defaultValue};
    for (double n : {0.001, 0.1, 0.25, 1.0 / 3.0, 0.5, 0.618, 0.9, 0.999})
        values.push_back(parameterPlainFromNormalized(row, n));
    for (int k = 0; parameterIsDiscrete(row) && k <= parameterStepCount(row); ++k)
        values.push_back(parameterPlainOfStep(row, k));
    return values;
}

// clap-validator's param-conversions: a value's text reads back as a value
// whose text is the same; here also, the value read back lies within the
// text's precision of the value, and is the value itself for a discrete row.
TEST(KindsClapParams, EveryRowsTextReadsBackToItsValue) {
    KindsClap p;
    ASSERT_CLAP_OK(p);
    for (int i = 0; i < kRowCount; ++i) {
        const parameterDef& row = kRows[i];
        const double precision =
            row.text == parameterText::labels ? 0.0 : 0.5 * std::pow(10.0, -(row.text == parameterText::hundredths ? 2 : row.decimals));
        for (double v : valuesToTry(row)) {
            SCOPED_TRACE(std::string(row.symbol) + " at " + std::to_string(v));
            const std::string text = textOf(p, i, v);
            ASSERT_NE(text, "<refused>");
            const double back = valueOf(p, i, text.c_str());
            ASSERT_FALSE(std::isnan(back)) << text;
            EXPECT_EQ(textOf(p, i, back), text);
            if (parameterIsDiscrete(row))
                EXPECT_EQ(back, v) << text;
            else
                EXPECT_NEAR(back, v, precision * (1 + 1e-9)) << text;
        }
    }
}

// The shared text rule at work in this format: the unit, the sign, the
// decimals and the labels as each row asks for them, and typed texts read
// to each kind.
TEST(KindsClapParams, TextsOfEachKindBothWays) {
    KindsClap p;
    ASSERT_CLAP_OK(p);
    struct Shown {
        int row;
        double plain;
        const char* text;
    };
    const Shown shown[] = {
        {kCutoff, 1000, "1000 Hz"}, {kCutoff, 20000, "20000 Hz"}, {kGain, 3, "+3.0 dB"},
        {kGain, -60, "-60.0 dB"},   {kOffset, 8, "8"},             {kOffset, 16.7, "17"},
        {kRouting, 1, "Swap"},      {kRouting, 2, "Mono"},         {kBypass, 0, "Off"},
        {kBypass, 1, "On"},         {kPeak, 0.5, "0.500"},         {kTrim, -0.5, "-0.5 dB"},
        {kTrim, 0.3, "+0.5 dB"},
    };
    for (const Shown& s : shown) EXPECT_EQ(textOf(p, s.row, s.plain), s.text) << kRows[s.row].symbol;

    struct Typed {
        int row;
        const char* text;
        double plain;
    };
    const Typed typed[] = {
        {kCutoff, "440 hz", 440}, {kCutoff, " 5 ", 20},    {kGain, "+12 dB", 6},   {kGain, "-6.5", -6.5},
        {kOffset, "17.4", 17},    {kOffset, "99", 48},    {kRouting, "mono", 2},  {kRouting, "1", 1},
        {kBypass, "on", 1},       {kBypass, "Off", 0},    {kTrim, "0.3 dB", 0.5}, {kPeak, "1.25", 1.25},
    };
    for (const Typed& t : typed) EXPECT_EQ(valueOf(p, t.row, t.text), t.plain) << kRows[t.row].symbol << " " << t.text;
    for (int row : {kCutoff, kOffset, kRouting, kBypass})
        for (const char* refused : {"", "dB", "abc", "Swapped"})
            EXPECT_TRUE(std::isnan(valueOf(p, row, refused))) << kRows[row].symbol << " '" << refused << "'";

    // A text that does not fit is refused, never cut; an unknown id too.
    EXPECT_EQ(textOf(p, kRouting, 0, 4), "<refused>") << "Normal needs 7 bytes";
    EXPECT_EQ(textOf(p, kRouting, 0, 7), "Normal");
    char text[16];
    EXPECT_FALSE(p.params->value_to_text(p.plugin, vtclap::kUnknownId, 0, text, sizeof text));
}

// clap-validator's state rules: the state of a changed instance, loaded into
// a fresh one, saves as the same bytes, with the same values; a meter that
// moved while audio ran is no setting and changes nothing of it.
TEST(KindsClapState, RoundTripThroughAFreshInstanceGivesTheSameBytes) {
    const std::vector<std::pair<int, double>> values = {{kCutoff, 440.0}, {kGain, -12.5}, {kOffset, 17},
                                                        {kRouting, 2},    {kBypass, 1},    {kTrim, -3.5}};
    KindsClap p;
    ASSERT_CLAP_OK(p);
    ASSERT_TRUE(p.activate(kRate));
    flush(p, values);
    p.run(stereoSignal());
    ASSERT_GT(p.value(kRows[kPeak].id), 0.0) << "the meter moved";
    const std::vector<uint8_t> first = saved(p);
    ASSERT_FALSE(first.empty());

    KindsClap fresh;
    ASSERT_CLAP_OK(fresh);
    ASSERT_TRUE(load(fresh, first));
    for (const auto& v : values) EXPECT_EQ(fresh.value(kRows[v.first].id), v.second) << kRows[v.first].symbol;
    EXPECT_EQ(fresh.value(kRows[kPeak].id), kRows[kPeak].defaultValue);
    EXPECT_EQ(saved(fresh), first);
    ASSERT_TRUE(load(p, first));
    EXPECT_EQ(saved(p), first);
}

// A record a host or another release wrote with values outside each row's
// kind comes back rounded, clamped, an index in range; what the meter's
// entry says is not taken.
TEST(KindsClapState, OutOfRangeValuesComeBackInTheirKind) {
    struct Case {
        int row;
        float stored;
        double expected;
    };
    const float inf = INFINITY;
    const Case cases[] = {
        {kCutoff, 1e6f, 20000}, {kCutoff, 5, 20},     {kCutoff, inf, 20000}, {kGain, -100, -60},
        {kGain, 7, 6},          {kOffset, 7.6f, 8},   {kOffset, -3, 0},      {kOffset, 100, 48},
        {kRouting, 5, 2},       {kRouting, 1.4f, 1},  {kRouting, -1, 0},     {kBypass, 0.7f, 1},
        {kBypass, 0.2f, 0},     {kBypass, 3, 1},      {kTrim, 0.3f, 0.5},    {kTrim, 13, 12},
        {kTrim, -0.2f, 0},      {kPeak, 1.5f, kRows[kPeak].defaultValue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(kRows[c.row].symbol) + " stored as " + std::to_string(c.stored));
        KindsClap p;
        ASSERT_CLAP_OK(p);
        ASSERT_TRUE(load(p, vttable::versionedRecord({{kRows[c.row].id, c.stored}})));
        EXPECT_EQ(p.value(kRows[c.row].id), c.expected);
        // Saved again, the record holds the value as read.
        std::vector<float> values(kRowCount);
        const stateTable table{kRows, kRowCount, -1};
        const std::vector<uint8_t> bytes = saved(p);
        ASSERT_TRUE(stateRecordDecode(table, bytes.data(), int64_t(bytes.size()), true, values.data()));
        EXPECT_EQ(values[c.row], float(c.expected));
    }
}

// Each writable row set by an event mid-block: the output before the event's
// frame is the same as without it, and the value is heard after it. An off-
// grid value of a discrete row arrives on its grid. An event for the meter
// changes nothing.
TEST(KindsClapAutomation, EachRowIsHeardFromItsEventsFrame) {
    struct Case {
        int row;
        double sent;
        double applied;
    };
    const Case cases[] = {
        {kCutoff, 200, 200}, {kGain, -20, -20},    {kOffset, 16.7, 17},
        {kRouting, 1.2, 1},  {kBypass, 0.6, 1},    {kTrim, 2.2, 2},
        {kPeak, 1.5, -1},  // read-only: ignored
    };
    constexpr uint32_t kAt = 128;
    const Channels x = stereoSignal();
    KindsClap plain;
    ASSERT_CLAP_OK(plain);
    ASSERT_TRUE(plain.activate(kRate));
    const Channels unchanged = plain.run(x);
    for (const Case& c : cases) {
        SCOPED_TRACE(kRows[c.row].symbol);
        KindsClap p;
        ASSERT_CLAP_OK(p);
        ASSERT_TRUE(p.activate(kRate));
        vtclap::InputEvents events;
        events.paramValue(kAt, c.sent, kRows[c.row].id);
        const Channels y = p.run(x, &events);
        bool heard = false;
        for (size_t ch = 0; ch < y.size(); ++ch) {
            for (size_t i = 0; i < kAt; ++i) ASSERT_EQ(y[ch][i], unchanged[ch][i]) << "before the event, " << ch << ":" << i;
            heard = heard || !std::equal(y[ch].begin() + kAt, y[ch].end(), unchanged[ch].begin() + kAt);
        }
        if (parameterIsWritable(kRows[c.row])) {
            EXPECT_TRUE(heard);
            EXPECT_EQ(p.value(kRows[c.row].id), c.applied);
        } else {
            EXPECT_FALSE(heard);
            EXPECT_EQ(p.value(kRows[c.row].id), plain.value(kRows[c.row].id)) << "the core's value, not the event's";
        }
    }
}

// The meter goes to the host as an output event at the block's last frame
// when it changed, and get_value gives it; an event the host's list refused
// (or a block without a list) comes with a later block.
TEST(KindsClapPeak, ChangesReachTheHostAsOutputEventsAndGetValue) {
    KindsClap p;
    ASSERT_CLAP_OK(p);
    ASSERT_TRUE(p.activate(kRate));
    const clap_id peakId = kRows[kPeak].id;
    flush(p, {{kBypass, 1}});  // the output is the input: its peak is known
    const Channels x = stereoSignal();
    const float peak = peakOf(x);
    ASSERT_GT(peak, 0.0f);
    ASSERT_LT(peak, kRows[kPeak].maximum);

    OutputList out;
    Channels silence(2, std::vector<float>(kFrames, 0.0f));
    ASSERT_EQ(runBlock(p, silence, &out.list), CLAP_PROCESS_CONTINUE);
    EXPECT_EQ(out.tries, 0) << "the default is no change";

    Channels io = x;
    ASSERT_EQ(runBlock(p, io, &out.list), CLAP_PROCESS_CONTINUE);
    ASSERT_EQ(out.taken.size(), 1u);
    const clap_event_param_value& e = out.taken[0];
    EXPECT_EQ(e.param_id, peakId);
    EXPECT_EQ(e.header.time, uint32_t(kFrames - 1));
    EXPECT_EQ(e.header.space_id, CLAP_CORE_EVENT_SPACE_ID);
    EXPECT_EQ(e.value, double(peak));
    EXPECT_EQ(p.value(peakId), double(peak));

    io = x;
    runBlock(p, io, &out.list);
    EXPECT_EQ(out.taken.size(), 1u) << "the same peak again is no change";

    // Refused, then no list at all: get_value has the value at once, the host
    // hears of it with the next block that has a list that takes it.
    out.accept = false;
    silence.assign(2, std::vector<float>(kFrames, 0.0f));
    runBlock(p, silence, &out.list);
    EXPECT_EQ(p.value(peakId), 0.0);
    silence.assign(2, std::vector<float>(kFrames, 0.0f));
    runBlock(p, silence, nullptr);
    out.accept = true;
    silence.assign(2, std::vector<float>(kFrames, 0.0f));
    runBlock(p, silence, &out.list);
    ASSERT_EQ(out.taken.size(), 2u);
    EXPECT_EQ(out.taken[1].param_id, peakId);
    EXPECT_EQ(out.taken[1].value, 0.0);
}

TEST(KindsClapPorts, OneStereoPortEachWayShareableInPlace) {
    KindsClap p;
    ASSERT_CLAP_OK(p);
    ASSERT_EQ(kChannels, 2) << "the kinds build is stereo";
    clap_audio_port_info in, out;
    for (bool isInput : {true, false}) {
        ASSERT_EQ(p.ports->count(p.plugin, isInput), 1u);
        clap_audio_port_info& info = isInput ? in : out;
        memset(&info, 0xCC, sizeof info);
        ASSERT_TRUE(p.ports->get(p.plugin, 0, isInput, &info));
        EXPECT_EQ(info.channel_count, uint32_t(kChannels));
        ASSERT_NE(info.port_type, nullptr);
        EXPECT_STREQ(info.port_type, CLAP_PORT_STEREO);
        EXPECT_EQ(info.flags, uint32_t(CLAP_AUDIO_PORT_IS_MAIN));
        EXPECT_GT(strlen(info.name), 0u);
        EXPECT_FALSE(p.ports->get(p.plugin, 1, isInput, &info));
    }
    EXPECT_EQ(in.in_place_pair, out.id);
    EXPECT_EQ(out.in_place_pair, in.id);

    // The descriptor's audio capability says the same.
    bool stereo = false;
    for (const char* const* f = p.plugin->desc->features; *f; ++f) stereo = stereo || strcmp(*f, "stereo") == 0;
    EXPECT_TRUE(stereo);
}

// Under the Normal routing each output channel is its own input's alone, in
// separate buffers and in place alike.
TEST(KindsClapPorts, TheChannelsAreIndependent) {
    const Channels x = stereoSignal();
    const std::vector<float> zeros(kFrames, 0.0f);
    auto runFresh = [](const Channels& input, bool inPlace) {
        KindsClap p;
        EXPECT_TRUE(p.ok()) << p.error();
        EXPECT_TRUE(p.activate(kRate));
        return inPlace ? p.runInPlace(input) : p.run(input);
    };
    const Channels both = runFresh(x, false);
    const Channels leftOnly = runFresh({x[0], zeros}, false);
    const Channels rightOnly = runFresh({zeros, x[1]}, false);
    EXPECT_EQ(both[0], leftOnly[0]);
    EXPECT_EQ(both[1], rightOnly[1]);
    EXPECT_EQ(leftOnly[1], zeros);
    EXPECT_EQ(rightOnly[0], zeros);
    EXPECT_NE(both[0], both[1]);
    EXPECT_EQ(runFresh(x, true), both);
}

// A host's buffers that do not fit the ports (too few channels, a missing
// channel or table) keep the effect from running: nothing is read or written
// past what the host gave, the channels there are silent, the call returns.
TEST(KindsClapPorts, BuffersThatDoNotFitAreNotRun) {
    KindsClap p;
    ASSERT_CLAP_OK(p);
    ASSERT_TRUE(p.activate(kRate));
    const Channels x = stereoSignal(64);
    struct Case {
        const char* name;
        uint32_t channels;  // of both ports
        bool nullSecond;
        bool nullTable;
    };
    const Case cases[] = {
        {"one channel", 1, false, false},
        {"second channel missing", 2, true, false},
        {"no channel table", 2, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Channels in = x, out(2, std::vector<float>(64, 9.0f));
        // Heap tables exactly as long as the channel count, for the sanitizers to watch.
        std::vector<float*> inTable, outTable;
        for (uint32_t ch = 0; ch < c.channels; ++ch) {
            inTable.push_back(in[ch].data());
            outTable.push_back(c.nullSecond && ch == 1 ? nullptr : out[ch].data());
        }
        clap_audio_buffer inBuffer{c.nullTable ? nullptr : inTable.data(), nullptr, c.channels, 0, 0};
        clap_audio_buffer outBuffer{c.nullTable ? nullptr : outTable.data(), nullptr, c.channels, 0, 0};
        vtclap::InputEvents none;
        OutputList events;
        const clap_process block{-1, 64, nullptr, &inBuffer, &outBuffer, 1, 1, none.list(), &events.list};
        EXPECT_EQ(p.plugin->process(p.plugin, &block), CLAP_PROCESS_CONTINUE);
        EXPECT_EQ(in, x) << "the input is read only";
        if (!c.nullTable) {
            EXPECT_EQ(out[0], std::vector<float>(64, 0.0f));
        }
        EXPECT_EQ(out[1], std::vector<float>(64, 9.0f)) << "a buffer the host did not give";
        EXPECT_EQ(events.tries, 0) << "no block ran, no meter moved";
    }
}

}  // namespace
}  // namespace vtkinds
