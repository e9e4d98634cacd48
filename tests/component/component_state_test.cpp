// The component's saved state through host streams: the table's record (the
// 4-byte form for the one delay row, the versioned form otherwise), the
// clamps, every refusal with a misbehaving stream, and a restored value
// reaching the effect at the next pass.
#include <gtest/gtest.h>
#include <string.h>

#include <cmath>
#include <limits>

#include "component_fixture.h"

namespace vtcomponent {
namespace {

using StateTest = ComponentTest;

// A double, because the case functions below return doubles; the cast to the record's float leaves
// it infinite.
constexpr double kInf = std::numeric_limits<double>::infinity();

// The record of the table's defaults with this delay, as the build saves it.
std::vector<uint8_t> record(float ms) { return vttable::recordWithDelay(ms); }

// The delay the effect runs with at 1000 Hz, in ms: where an impulse comes out.
long delayHeard(Component& plugin) {
    // At 1000 Hz one sample lasts 1 ms, so the index of the first non-zero output is the delay
    // itself: with 500 ms the impulse comes out at y[500]. The 1100 samples leave room for delays
    // up to 1000 ms and some more.
    std::vector<float> x(1100, 0.0f);
    x[0] = 1.0f;
    std::vector<float> y = plugin.run(x);
    // The comparison with zero is exact, so the line has to be silent before the impulse: sound
    // left over from an earlier run would be taken for it.
    for (size_t i = 0; i < y.size(); ++i)
        if (y[i] != 0.0f) return static_cast<long>(i);
    return -1;
}

TEST_P(StateTest, SavesTheDefaultAfterInitializeAndTheClampedRestoredValue) {
    ASSERT_EQ(plugin->initialize(), Steinberg_kResultOk);
    EXPECT_EQ(plugin->savedState(), record(vttable::kDelayDefaultMs));
    const float inf = std::numeric_limits<float>::infinity();
    const float kMin = static_cast<float>(vttable::kDelayMinMs),
                kMax = static_cast<float>(vttable::kDelayMaxMs);
    const float quarter = kMin + 0.25f;  // a fraction within the range
    // The stored value goes into a record, and restored is what saving must then give. Records
    // compare byte by byte, so the sign of a zero counts, and the -0 case takes its expected value
    // from the table's own clamp.
    struct Case {
        float stored, restored;
    } cases[] = {{500, 500},         {-5, kMin},
                 {-inf, kMin},       {2000, vttable::clampedMs(2000)},
                 {inf, kMax},        {1000, vttable::clampedMs(1000)},
                 {quarter, quarter}, {-0.0f, vttable::clampedMs(-0.0)}};
    for (const Case& k : cases) {
        ASSERT_EQ(plugin->restoreState(k.stored), Steinberg_kResultOk) << k.stored;
        EXPECT_EQ(plugin->savedState(), record(k.restored)) << k.stored;
    }
    // Literal bytes check the record helper itself, which the cases above rely on. 500.0f is
    // 0x43FA0000 and 1000.0f is 0x447A0000, stored with the lowest byte first. They hold for the
    // 4-byte form alone.
    if (vttable::shortForm()) {
        EXPECT_EQ(record(500), (std::vector<uint8_t>{0x00, 0x00, 0xFA, 0x43}));
        EXPECT_EQ(record(1000), (std::vector<uint8_t>{0x00, 0x00, 0x7A, 0x44}));
    }
}

// A versioned record, which every table reads: each value comes back limited
// to its row's range, infinities included; an id the table lacks is skipped,
// a row the record lacks keeps its default.
TEST_P(StateTest, VersionedRecordComesBackClampedToEachRow) {
    ASSERT_EQ(plugin->initialize(), Steinberg_kResultOk);
    constexpr uint32_t kUnknownId = 0x0BADF00D;
    // Were this id ever given to a row, the skipping of unknown ids would no longer be tested.
    ASSERT_LT(parameterIndexFromId(kUnknownId), 0);
    // Both functions take a row, so one case serves rows of different ranges. For a row from 0 to
    // 1000 the first three cases store 500, -1 and 4001 and expect 500, 0 and 1000.
    struct Case {
        const char* what;
        double (*value)(const parameterDef&);
        double (*want)(const parameterDef&);
    } cases[] = {
        {"in range", [](const parameterDef& p) { return (p.minimum + p.maximum) / 2; },
         [](const parameterDef& p) { return (p.minimum + p.maximum) / 2; }},
        {"below the minimum", [](const parameterDef& p) { return p.minimum - 1; },
         [](const parameterDef& p) { return p.minimum; }},
        {"far above the maximum", [](const parameterDef& p) { return p.maximum * 4 + 1; },
         [](const parameterDef& p) { return p.maximum; }},
        {"-inf", [](const parameterDef&) { return -kInf; }, [](const parameterDef& p) { return p.minimum; }},
        {"+inf", [](const parameterDef&) { return kInf; }, [](const parameterDef& p) { return p.maximum; }},
    };
    for (const Case& k : cases) {
        // The unknown id comes first, so a reader that stopped at it, or lost its place, would
        // miss the rows behind it.
        std::vector<vttable::Entry> entries = {{kUnknownId, 5.0f}};
        std::vector<float> want;
        for (const parameterDef& p : dataParameters) {
            entries.push_back({p.id, static_cast<float>(k.value(p))});
            want.push_back(static_cast<float>(k.want(p)));
        }
        ASSERT_EQ(plugin->restoreRecord(vttable::versionedRecord(entries)), Steinberg_kResultOk) << k.what;
        EXPECT_EQ(plugin->savedState(), vttable::recordOf(want)) << k.what;
    }
    const float kAbove = static_cast<float>(vttable::kDelayMaxMs * 2);
    // The last case left the rows at their maximum, so those absent from this record have to be
    // set back to their defaults and not left as they were.
    ASSERT_EQ(plugin->restoreRecord(vttable::versionedRecord({{vttable::kDelayId, kAbove}})),
              Steinberg_kResultOk);
    EXPECT_EQ(plugin->savedState(), record(vttable::clampedMs(kAbove)))
        << "the delay alone, the rest defaults";
}

void noFault(vthost::StreamFaults&) {}

std::vector<uint8_t> cut(std::vector<uint8_t> bytes) {
    bytes.pop_back();
    return bytes;
}
std::vector<uint8_t> over(std::vector<uint8_t> bytes) {
    bytes.push_back(0);
    return bytes;
}

TEST_P(StateTest, RefusedStreamsChangeNothing) {
    ASSERT_EQ(plugin->initialize(), Steinberg_kResultOk);
    // 250 is the mark to look for afterwards: the refused records built with 500 would show at
    // once if their value got through.
    ASSERT_EQ(plugin->restoreState(250), Steinberg_kResultOk);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        void (*fault)(vthost::StreamFaults&);
    } cases[] = {
        {"NaN record", record(nan), noFault},
        {"empty stream", {}, noFault},
        {"one byte short", cut(record(500)), noFault},
        {"one byte over", over(record(500)), noFault},
        {"a value more than a record holds",
         vttable::versionedRecord(vttable::entriesPadded(vttable::defaults(), stateRecordMaxEntries + 1)),
         noFault},
        {"short read", record(500), [](vthost::StreamFaults& f) { f.maxReadPerCall = 2; }},
        {"read count unset", record(500), [](vthost::StreamFaults& f) { f.leaveReadCountUnset = true; }},
        {"seek fails", record(500), [](vthost::StreamFaults& f) { f.failSeek = true; }},
        {"seek to end fails", record(500),
         [](vthost::StreamFaults& f) {
             f.failSeek = true;
             // Mode 2 is the seek to the end and mode 0 the seek to the start, so each of these
             // two cases fails one seek and lets the other through.
             f.failSeekMode = 2;
         }},
        {"seek to start fails", record(500),
         [](vthost::StreamFaults& f) {
             f.failSeek = true;
             f.failSeekMode = 0;
         }},
        {"tell fails", record(500), [](vthost::StreamFaults& f) { f.failTell = true; }},
    };
    for (const Case& k : cases) {
        vthost::MemoryStream stream(k.bytes);
        k.fault(stream.faults);
        EXPECT_EQ(plugin->c().setState(plugin->component, stream.ibstream()), Steinberg_kResultFalse)
            << k.what;
        EXPECT_EQ(plugin->savedState(), record(250)) << k.what;
    }
    EXPECT_EQ(plugin->c().setState(plugin->component, nullptr), Steinberg_kResultFalse);
    EXPECT_EQ(plugin->c().getState(plugin->component, nullptr), Steinberg_kResultFalse);
    EXPECT_EQ(plugin->savedState(), record(250));
}

TEST_P(StateTest, ReadsFromTheFirstByteAndTrustsCountsOverResults) {
    ASSERT_EQ(plugin->initialize(), Steinberg_kResultOk);
    // Starting at byte 3 makes the test fail unless setState goes back to the start: read from
    // there, the record would be incomplete.
    vthost::MemoryStream midway(record(500), 3);
    EXPECT_EQ(plugin->c().setState(plugin->component, midway.ibstream()), Steinberg_kResultOk);
    EXPECT_EQ(plugin->savedState(), record(500));

    vthost::MemoryStream failing(record(750));
    // The read delivers the full record yet reports failure. The count wins, and one read call has
    // to be enough.
    failing.faults.readResult = Steinberg_kResultFalse;
    EXPECT_EQ(plugin->c().setState(plugin->component, failing.ibstream()), Steinberg_kResultOk);
    EXPECT_EQ(failing.calls.reads, 1);
    EXPECT_EQ(plugin->savedState(), record(750));
}

TEST_P(StateTest, GetStateWritesOnceAndJudgesByTheCount) {
    ASSERT_EQ(plugin->initialize(), Steinberg_kResultOk);
    ASSERT_EQ(plugin->restoreState(1000), Steinberg_kResultOk);
    struct Case {
        const char* what;
        void (*fault)(vthost::StreamFaults&);
        Steinberg_tresult want;
    } cases[] = {
        {"plain", noFault, Steinberg_kResultOk},
        {"short write", [](vthost::StreamFaults& f) { f.maxWritePerCall = 2; }, Steinberg_kResultFalse},
        {"count unset", [](vthost::StreamFaults& f) { f.leaveWriteCountUnset = true; },
         Steinberg_kResultFalse},
        {"error code, full count", [](vthost::StreamFaults& f) { f.writeResult = Steinberg_kResultFalse; },
         Steinberg_kResultOk},
        {"internal error, full count",
         [](vthost::StreamFaults& f) { f.writeResult = Steinberg_kInvalidArgument; }, Steinberg_kResultOk},
    };
    for (const Case& k : cases) {
        vthost::MemoryStream stream;
        k.fault(stream.faults);
        EXPECT_EQ(plugin->c().getState(plugin->component, stream.ibstream()), k.want) << k.what;
        // One write even when the stream takes only 2 bytes: the rest is not sent in a second
        // call, and the short count turns into kResultFalse.
        EXPECT_EQ(stream.calls.writes, 1) << k.what;
        ASSERT_EQ(stream.calls.writeSizes.size(), 1u);
        EXPECT_EQ(stream.calls.writeSizes[0], stateRecordSize(stateTableOfPlugin())) << k.what;
        // Saving writes wherever the host's stream stands, without moving it or asking for its
        // position.
        EXPECT_EQ(stream.calls.seeks + stream.calls.reads + stream.calls.tells, 0) << k.what;
    }
    vthost::MemoryStream stream;
    // The result is checked above; here the bytes count. Of the record for 1000 the stream keeps
    // the first two, and they must not be taken back or filled up.
    stream.faults.maxWritePerCall = 2;
    plugin->c().getState(plugin->component, stream.ibstream());
    const std::vector<uint8_t> whole = record(1000);
    EXPECT_EQ(stream.bytes, std::vector<uint8_t>(whole.begin(), whole.begin() + 2))
        << "what the host accepted, nothing more";
}

TEST_P(StateTest, RestoredValueReachesTheEffectAtTheNextPass) {
    ASSERT_TRUE(plugin->start(1000));
    EXPECT_EQ(delayHeard(*plugin), static_cast<long>(vttable::kDelayDefaultMs));
    ASSERT_EQ(plugin->restoreState(500), Steinberg_kResultOk);
    EXPECT_EQ(delayHeard(*plugin), 500);
    // Restored while inactive: waits for the audio thread's next pass.
    ASSERT_EQ(plugin->setActive(0), Steinberg_kResultOk);
    ASSERT_EQ(plugin->restoreState(-20), Steinberg_kResultOk);
    ASSERT_EQ(plugin->setActive(1), Steinberg_kResultOk);
    EXPECT_EQ(delayHeard(*plugin), static_cast<long>(vttable::kDelayMinMs)) << "-20 clamps to the minimum";
    // A saved state does not disturb what the audio thread has applied.
    vthost::ParameterChanges changes;
    // The point at offset 0 carries 7 ms as a normalized value. The 16 silent samples only give
    // the audio thread a pass in which to apply it.
    changes.addQueue(kDelayId).addPoint(0, normalizedMs(7));
    plugin->run(std::vector<float>(16), &changes);
    EXPECT_EQ(plugin->savedState(), record(7));
    EXPECT_EQ(delayHeard(*plugin), 7);
    // Asked again after a further pass, to show that neither saving nor processing brought back
    // the restored minimum.
    EXPECT_EQ(plugin->savedState(), record(7));
}

INSTANTIATE_TEST_SUITE_P(Editions, StateTest, ::testing::ValuesIn(kBundles), bundleTestName);

}  // namespace
}  // namespace vtcomponent
