// Sample-accurate parameter events: each "Delay" change takes effect at its
// own frame, bit for bit as the delay line rendered one sample at a time
// with the change made before that sample.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "clap_plugin_driver.h"
#include "delay_reference.h"
#include "table_values.h"

namespace vtclap {
namespace {

constexpr double kRate = 48000;
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// What a test puts into a block's event list. Only Value events for the
// delay's id count; the other kinds must be skipped.
enum class Kind { Value, OtherId, OtherSpace, Modulation, Gesture, ShortRecord, Transport, Note, Midi };

struct Event {
    uint32_t time;
    double value;
    Kind kind = Kind::Value;
};

struct Block {
    uint32_t frames;
    std::vector<Event> events;
};

struct Case {
    const char* name;
    std::vector<Block> blocks;
};

void fill(InputEvents& list, const std::vector<Event>& events) {
    for (const Event& e : events) {
        switch (e.kind) {
            case Kind::Value:
                list.paramValue(e.time, e.value);
                break;
            case Kind::OtherId:
                list.paramValue(e.time, e.value, kDelayId ^ 1);
                break;
            case Kind::OtherSpace:
                list.paramValue(e.time, e.value, kDelayId, 1);
                break;
            case Kind::Modulation:
                list.paramMod(e.time, e.value);
                break;
            case Kind::Gesture:
                list.other(e.time, CLAP_EVENT_PARAM_GESTURE_BEGIN, 20);
                break;
            case Kind::ShortRecord:
                list.paramValue(e.time, e.value, kDelayId, 0, 48);
                break;
            case Kind::Transport:
                list.other(e.time, CLAP_EVENT_TRANSPORT, 104);
                break;
            case Kind::Note:
                list.other(e.time, CLAP_EVENT_NOTE_ON, 40);
                break;
            case Kind::Midi:
                list.other(e.time, CLAP_EVENT_MIDI, 24);
                break;
        }
    }
}

// A change as the reference makes it: at a sample counted from the first
// block's start, to a value in ms.
struct Change {
    size_t at;
    float ms;
};

// The rule the events follow: a time past the block counts as its last
// frame; values are clamped to the table's range with a NaN as its minimum.
std::vector<Change> changesOf(const Case& c) {
    std::vector<Change> changes;
    size_t start = 0;
    for (const Block& b : c.blocks) {
        for (const Event& e : b.events) {
            if (e.kind != Kind::Value) continue;
            const uint32_t last = b.frames > 0 ? b.frames - 1 : 0;
            changes.push_back({start + std::min(e.time, last), vttable::storedMs(e.value)});
        }
        start += b.frames;
    }
    return changes;
}

// The delay line one sample at a time, each change made right before its sample.
std::vector<float> reference(const std::vector<float>& x, const std::vector<Change>& changes) {
    vtref::DelayReference line(static_cast<float>(kRate), vttable::kDelayDefaultMs);
    std::vector<float> y;
    size_t next = 0;
    for (size_t i = 0; i <= x.size(); ++i) {
        while (next < changes.size() && changes[next].at == i) line.setMs(changes[next++].ms);
        if (i == x.size()) break;
        y.push_back(line.run({x[i]})[0]);
    }
    return y;
}

// The index of the first sample whose bits differ, or -1.
long firstDifference(const std::vector<float>& a, const std::vector<float>& b) {
    if (a.size() != b.size()) return 0;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::memcmp(&a[i], &b[i], sizeof(float)) != 0) return static_cast<long>(i);
    return -1;
}

std::vector<float> render(ClapPlugin& p, const Case& c, const std::vector<float>& x, bool inPlace) {
    std::vector<float> y;
    size_t start = 0;
    for (const Block& b : c.blocks) {
        InputEvents events;
        fill(events, b.events);
        std::vector<float> buffer(x.begin() + start, x.begin() + start + b.frames);
        std::vector<float> out(b.frames);
        float* to = inPlace ? buffer.data() : out.data();
        EXPECT_EQ(p.process(buffer.data(), to, b.frames, &events), CLAP_PROCESS_CONTINUE);
        y.insert(y.end(), to, to + b.frames);
        start += b.frames;
    }
    return y;
}

const Case kCases[] = {
    {"first frame", {{512, {{0, 1.3}}}}},
    {"second frame", {{512, {{1, 1.3}}}}},
    {"mid block", {{512, {{0, 0.7}, {200, 2.9}}}}},
    {"last frame", {{512, {{0, 0.7}, {511, 2.9}}}}},
    {"several in one block, the last of equal times wins",
     {{512, {{0, 0.7}, {3, 1.1}, {100, 4.25}, {100, 0.2}, {400, 9.99}, {401, 0.0}}}}},
    {"across blocks of changing size",
     {{300, {{0, 0.7}, {150, 2.2}}},
      {1, {{0, 3.3}}},
      {77, {{76, 0.4}}},
      {512, {{0, 1.9}, {500, 0.0}}},
      {64, {}}}},
    {"past the end counts as the last frame",
     {{256, {{0, 0.7}, {1000, 3.1}}}, {256, {{256, 0.9}}}, {64, {}}}},
    {"blocks of one frame",
     {{1, {{0, 0.5}}}, {1, {{5, 0.9}}}, {1, {}}, {1, {{0, 0.1}, {0, 0.3}}}, {200, {}}}},
    {"a block of no frames passes its change on", {{128, {{0, 0.7}}}, {0, {{0, 2.0}}}, {128, {}}}},
    {"out of range and NaN", {{256, {{10, -5}, {20, 2000}, {30, kNaN}, {40, kInf}, {50, -kInf}, {60, 1.2}}}}},
    {"other events are skipped",
     {{256,
       {{0, 1.0},
        {40, 5.0, Kind::OtherId},
        {50, 5.0, Kind::OtherSpace},
        {60, 5.0, Kind::Modulation},
        {70, 5.0, Kind::Gesture},
        {80, 5.0, Kind::ShortRecord},
        {90, 5.0, Kind::Transport},
        {100, 5.0, Kind::Note},
        {110, 5.0, Kind::Midi},
        {120, 0.3}}}}},
};

TEST(ClapEvents, ChangesTakeEffectAtTheirFrameBitForBit) {
    for (const Case& c : kCases) {
        for (bool inPlace : {false, true}) {
            ClapPlugin p;
            ASSERT_TRUE(p.ok()) << p.error();
            ASSERT_TRUE(p.activate(kRate));
            size_t total = 0;
            for (const Block& b : c.blocks) total += b.frames;
            const std::vector<float> x = testSignal(total, 7);
            const std::vector<float> y = render(p, c, x, inPlace);
            EXPECT_EQ(firstDifference(y, reference(x, changesOf(c))), -1)
                << c.name << (inPlace ? ", in place" : "");
            const std::vector<Change> changes = changesOf(c);
            if (!changes.empty()) {
                EXPECT_EQ(p.value(), changes.back().ms) << c.name;
            }
        }
    }
}

// flush sets the value at once, while no block runs; the next block has it
// from its first frame. Other events in the list are skipped there too.
TEST(ClapEvents, FlushAppliesBetweenBlocksAndBeforeActivation) {
    const double first = vttable::kDelayMinMs + 1.7, then = vttable::kDelayMinMs + 0.25;
    ClapPlugin p;
    ASSERT_TRUE(p.ok()) << p.error();
    OutputEvents out;
    p.params->flush(p.plugin, nullptr, out.list());
    EXPECT_EQ(p.value(), vttable::kDelayDefaultMs);

    InputEvents list;
    list.paramValue(0, first);
    list.paramValue(0, first + 1.3, kDelayId ^ 1);
    list.paramMod(0, first + 2.3);
    p.params->flush(p.plugin, list.list(), out.list());
    EXPECT_EQ(p.value(), vttable::storedMs(first));
    ASSERT_TRUE(p.activate(kRate));

    const std::vector<float> x = testSignal(1024, 3);
    std::vector<float> firstHalf(x.begin(), x.begin() + 512), secondHalf(x.begin() + 512, x.end());
    std::vector<float> y = p.run(firstHalf);
    p.flushValue(then);
    EXPECT_EQ(p.value(), vttable::storedMs(then));
    const std::vector<float> y2 = p.run(secondHalf);
    y.insert(y.end(), y2.begin(), y2.end());
    EXPECT_EQ(
        firstDifference(y, reference(x, {{0, vttable::storedMs(first)}, {512, vttable::storedMs(then)}})),
        -1);
    EXPECT_EQ(out.pushed, 0) << "the plug-in has nothing to tell the host";
}

// reset clears the history but keeps the delay.
TEST(ClapEvents, ResetClearsTheHistoryAndKeepsTheDelay) {
    const double ms = vttable::kDelayMinMs + 2.0;  // 96 samples above the minimum
    ClapPlugin p;
    ASSERT_TRUE(p.ok()) << p.error();
    ASSERT_TRUE(p.activate(kRate));
    p.flushValue(ms);
    p.run(testSignal(512, 5));
    p.plugin->reset(p.plugin);
    const std::vector<float> x = testSignal(512, 9);
    EXPECT_EQ(firstDifference(p.run(x), reference(x, {{0, vttable::storedMs(ms)}})), -1);
}

}  // namespace
}  // namespace vtclap
