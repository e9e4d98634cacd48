// The saved state: the record the table saves (the 4-byte one of every
// edition for the table of the one delay row, the versioned one otherwise),
// moved through host streams that move a byte at a time or fail, every
// refusal leaving the values alone, and the host told to read the values
// again exactly when a load changed one.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

#include "clap_plugin_driver.h"
#include "delay_reference.h"
#include "table_record.h"
#include "table_values.h"

namespace vtclap {
namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

using vttable::clampedMs;
using vttable::storedMs;

// The value of every row, as get_value reports them.
std::vector<double> valuesOf(const ClapPlugin& p) {
    std::vector<double> values;
    for (int i = 0; i < dataParameterCount; ++i) {
        double v = -1;
        EXPECT_TRUE(p.params->get_value(p.plugin, dataParameters[i].id, &v)) << dataParameters[i].symbol;
        values.push_back(v);
    }
    return values;
}

std::vector<double> widened(const std::vector<float>& values) { return {values.begin(), values.end()}; }

// Every row's default, the delay row at ms.
std::vector<float> withDelay(float ms) {
    std::vector<float> values = vttable::defaults();
    values[delayRowIndex] = ms;
    return values;
}

// A versioned record whose header gives another count than its entries.
std::vector<uint8_t> withCount(std::vector<uint8_t> record, int64_t count) {
    const uint32_t word = static_cast<uint32_t>(count);
    std::memcpy(record.data() + 8, &word, sizeof word);
    return record;
}

// The record bytes with the last one cut off, or one zero byte more.
std::vector<uint8_t> shorter(std::vector<uint8_t> bytes) {
    bytes.pop_back();
    return bytes;
}
std::vector<uint8_t> longer(std::vector<uint8_t> bytes, uint8_t extra = 0) {
    bytes.push_back(extra);
    return bytes;
}

class ClapState : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(p.ok()) << p.error(); }
    ClapPlugin p;
};

// The middle and the top of the range; for the shipped table 500 and 1000 ms,
// whose 4-byte records are pinned here byte for byte.
TEST_F(ClapState, SavesTheRecordAndLoadsItIntoAnotherPlugin) {
    EXPECT_EQ(p.saved(), vttable::recordOf(vttable::defaults())) << "every row's default";
    const float mid = vttable::storedMsFromNormalized(0.5), top = vttable::storedMs(vttable::kDelayMaxMs);
    p.flushValue(mid);
    EXPECT_EQ(p.saved(), recordOf(mid));
    p.flushValue(top);
    const std::vector<uint8_t> saved = p.saved();
    EXPECT_EQ(saved, recordOf(top));
    if (vttable::shortForm() && vttable::kDelayMinMs == 0 && vttable::kDelayMaxMs == 1000) {
        EXPECT_EQ(recordOf(mid), std::vector<uint8_t>({0x00, 0x00, 0xFA, 0x43}));
        EXPECT_EQ(saved, std::vector<uint8_t>({0x00, 0x00, 0x7A, 0x44}));
    }

    ClapPlugin other;
    ASSERT_TRUE(other.ok());
    ASSERT_TRUE(other.load(saved));
    EXPECT_EQ(other.value(), static_cast<double>(top));
    EXPECT_EQ(other.saved(), saved);
}

// Each row is saved and loaded as its own value: a record with every row away
// from its default comes back whole, through a second plug-in, and the
// 4-byte record of earlier releases sets the delay row alone in any table.
TEST_F(ClapState, EveryRowRoundTripsAndTheShortRecordSetsTheDelayAlone) {
    std::vector<float> values;
    for (int i = 0; i < dataParameterCount; ++i)
        values.push_back(
            static_cast<float>(parameterPlainFromNormalized(dataParameters[i], 0.25 + 0.125 * (i % 4))));
    ASSERT_TRUE(p.load(vttable::recordOf(values)));
    EXPECT_EQ(valuesOf(p), widened(values));
    EXPECT_EQ(p.saved(), vttable::recordOf(values));

    ClapPlugin other;
    ASSERT_TRUE(other.ok());
    ASSERT_TRUE(other.load(p.saved()));
    EXPECT_EQ(valuesOf(other), widened(values));

    ASSERT_TRUE(other.load(vttable::shortRecord(clampedMs(7.5f))));
    EXPECT_EQ(valuesOf(other), widened(withDelay(clampedMs(7.5f))));
}

// Streams that move one byte per call are read and written whole.
TEST_F(ClapState, ByteAtATimeStreams) {
    const int size = static_cast<int>(vttable::recordOf(vttable::defaults()).size());
    p.flushValue(12.5f);
    OutputStream out;
    out.faults.maxPerCall = 1;
    ASSERT_TRUE(p.state->save(p.plugin, out.stream()));
    EXPECT_EQ(out.bytes, recordOf(storedMs(12.5)));
    EXPECT_EQ(out.writes, size);

    ClapPlugin other;
    ASSERT_TRUE(other.ok());
    InputStream in(recordOf(250));
    in.faults.maxPerCall = 1;
    ASSERT_TRUE(other.state->load(other.plugin, in.stream()));
    EXPECT_EQ(other.value(), clampedMs(250));
    EXPECT_EQ(in.reads, size + 1) << "every byte and the end";
}

TEST_F(ClapState, SaveReportsEveryWriteFault) {
    p.flushValue(300);
    const struct {
        const char* name;
        std::function<void(StreamFaults&)> fault;
    } faults[] = {
        {"error at once", [](StreamFaults& f) { f.failFromCall = 0; }},
        {"error after two bytes", [](StreamFaults& f) { f.maxPerCall = 2, f.failFromCall = 1; }},
        {"stalls, writing nothing", [](StreamFaults& f) { f.stall = true; }},
        {"reports more than asked", [](StreamFaults& f) { f.overReport = true; }},
    };
    for (const auto& f : faults) {
        OutputStream out;
        f.fault(out.faults);
        EXPECT_FALSE(p.state->save(p.plugin, out.stream())) << f.name;
        EXPECT_LE(out.writes, 2) << f.name << ": no retry after a fault";
    }
    EXPECT_FALSE(p.state->save(p.plugin, nullptr));
    EXPECT_EQ(p.value(), storedMs(300));
}

// Every refusal leaves the values as they were and makes no rescan: a length
// no record has, a NaN for a known row, a versioned header that does not
// match its bytes or holds more entries than any record, and stream faults.
TEST_F(ClapState, LoadRefusesWhatIsNoRecord) {
    p.flushValue(42);
    const std::vector<double> before = valuesOf(p);
    const uint32_t delayId = vttable::kDelayId, unknownId = kUnknownId;
    std::vector<vttable::Entry> full(stateRecordMaxEntries, {unknownId, 1.0f});
    std::vector<vttable::Entry> tooMany(stateRecordMaxEntries + 1, {unknownId, 1.0f});
    tooMany[0] = {delayId, 5.0f};
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        std::function<void(StreamFaults&)> fault;
    } refused[] = {
        {"empty", {}, nullptr},
        {"short", shorter(recordOf(500)), nullptr},
        {"long", longer(recordOf(500)), nullptr},
        {"long, a byte at a time", longer(longer(recordOf(500)), 1),
         [](StreamFaults& f) { f.maxPerCall = 1; }},
        {"NaN", recordOf(kNaN), nullptr},
        {"negative NaN", {0x01, 0x00, 0xC0, 0xFF}, nullptr},
        {"versioned, a NaN for the delay row", vttable::versionedRecord({{unknownId, 1.0f}, {delayId, kNaN}}),
         nullptr},
        {"versioned, one byte short", shorter(vttable::versionedRecord({{delayId, 5.0f}})), nullptr},
        {"versioned, one byte long", longer(vttable::versionedRecord({{delayId, 5.0f}})), nullptr},
        {"versioned, a count of one more than its entries",
         withCount(vttable::versionedRecord({{delayId, 5.0f}}), 2), nullptr},
        {"versioned, a count of one less than its entries",
         withCount(vttable::versionedRecord({{delayId, 5.0f}, {unknownId, 1.0f}}), 1), nullptr},
        {"versioned, the longest record and a byte", longer(vttable::versionedRecord(full)), nullptr},
        {"versioned, one entry more than a record holds", vttable::versionedRecord(tooMany), nullptr},
        {"versioned, a header of one entry more than a record holds",
         withCount(vttable::versionedRecord(full), stateRecordMaxEntries + 1), nullptr},
        {"another version",
         [&] {
             std::vector<uint8_t> bytes = vttable::versionedRecord({{delayId, 5.0f}});
             bytes[4] = static_cast<uint8_t>(stateRecordVersion + 1);
             return bytes;
         }(),
         nullptr},
        {"read error at once", recordOf(500), [](StreamFaults& f) { f.failFromCall = 0; }},
        {"read error after two bytes", recordOf(500),
         [](StreamFaults& f) { f.maxPerCall = 2, f.failFromCall = 1; }},
        {"read error at the end", recordOf(500), [](StreamFaults& f) { f.failFromCall = 1; }},
        {"reports more than asked", recordOf(500), [](StreamFaults& f) { f.overReport = true; }},
    };
    for (const auto& r : refused) {
        InputStream in(r.bytes);
        if (r.fault) r.fault(in.faults);
        EXPECT_FALSE(p.state->load(p.plugin, in.stream())) << r.name;
        EXPECT_EQ(valuesOf(p), before) << r.name;
    }
    EXPECT_FALSE(p.state->load(p.plugin, nullptr));
    EXPECT_TRUE(p.host.rescans().empty());
    EXPECT_EQ(p.saved(), recordOf(storedMs(42)));
}

// The longest record a reader takes: 64 entries of which only the table's
// ids count (a NaN under another id is skipped with its id), an id met twice
// taking its last value; rows it lacks get their defaults.
TEST_F(ClapState, LoadTakesTheLongestRecordAndSkipsIdsItDoesNotKnow) {
    std::vector<vttable::Entry> entries(stateRecordMaxEntries, {kUnknownId, kNaN});
    entries[3] = {vttable::kDelayId, 1.0f};
    entries[stateRecordMaxEntries - 1] = {vttable::kDelayId, 2.0f};
    p.flushValue(42);
    ASSERT_TRUE(p.load(vttable::versionedRecord(entries)));
    EXPECT_EQ(valuesOf(p), widened(withDelay(clampedMs(2.0f))));
}

// Values beyond a row's range, infinities included, are stored at its
// bounds, in either form of the record and for every row; -0 is within a
// range that starts at 0 and stays as it is, as in the VST3 edition.
TEST_F(ClapState, LoadClampsIntoTheRange) {
    const float kMin = static_cast<float>(vttable::kDelayMinMs),
                kMax = static_cast<float>(vttable::kDelayMaxMs);
    const struct {
        float stored, loaded;
    } cases[] = {{kMin - 5.0f, kMin},      {-kInf, kMin}, {kMax + 1000.0f, kMax},
                 {kMax * 2.0f, kMax},      {kInf, kMax},  {kMax - 0.01f, kMax - 0.01f},
                 {-0.0f, clampedMs(-0.0f)}};
    for (const auto& c : cases) {
        ASSERT_TRUE(p.load(recordOf(c.stored))) << c.stored;
        EXPECT_EQ(p.value(), static_cast<double>(c.loaded)) << c.stored;
        EXPECT_EQ(p.saved(), recordOf(c.loaded)) << c.stored;
        ASSERT_TRUE(p.load(vttable::versionedRecord({{vttable::kDelayId, c.stored}}))) << c.stored;
        EXPECT_EQ(p.value(), static_cast<double>(c.loaded)) << "versioned: " << c.stored;
    }
    for (int i = 0; i < dataParameterCount; ++i) {
        const parameterDef& row = dataParameters[i];
        SCOPED_TRACE(row.symbol);
        for (float beyond :
             {-kInf, static_cast<float>(row.minimum) - 1.0f, static_cast<float>(row.maximum) + 1.0f, kInf}) {
            ASSERT_TRUE(p.load(vttable::versionedRecord({{row.id, beyond}}))) << beyond;
            double v = 0;
            ASSERT_TRUE(p.params->get_value(p.plugin, row.id, &v));
            EXPECT_EQ(v, static_cast<float>(beyond < row.minimum ? row.minimum : row.maximum)) << beyond;
        }
    }
}

// After a load that changed the value the host rereads the values, once,
// on the main thread, with VALUES (never ALL); a load of the value already
// there asks for nothing.
TEST_F(ClapState, RescanOfValuesExactlyWhenALoadChangedTheValue) {
    ASSERT_TRUE(p.activate(48000));
    ASSERT_TRUE(p.load(recordOf(vttable::kDelayDefaultMs)));
    EXPECT_TRUE(p.host.rescans().empty()) << "the default was already there";
    ASSERT_TRUE(p.load(recordOf(250)));
    EXPECT_EQ(p.host.rescans(), std::vector<uint32_t>{CLAP_PARAM_RESCAN_VALUES});
    ASSERT_TRUE(p.load(recordOf(250)));
    const float beyond = static_cast<float>(vttable::kDelayMaxMs) * 2.0f;
    ASSERT_TRUE(p.load(recordOf(beyond)));
    ASSERT_TRUE(p.load(recordOf(clampedMs(beyond))));  // it was stored clamped
    EXPECT_EQ(p.host.rescans(), std::vector<uint32_t>(2, CLAP_PARAM_RESCAN_VALUES));
    EXPECT_TRUE(p.host.rescansOnMainThread());
    p.flushValue(3);
    EXPECT_EQ(p.host.rescans().size(), 2u) << "automation is the host's own doing";
}

// A host that loads on another thread than its main one is not called back
// from there; it is told in its log.
TEST_F(ClapState, NoRescanFromAThreadTheHostSaysIsNotMain) {
    p.host.mainThread = std::thread::id();
    ASSERT_TRUE(p.load(recordOf(250)));
    EXPECT_EQ(p.value(), clampedMs(250));
    EXPECT_TRUE(p.host.rescans().empty());
    const auto logs = p.host.logs();
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].first, CLAP_LOG_HOST_MISBEHAVING);
}

// A load while active reaches the audio thread at its next block, from that
// block's first frame; a load before activation is there at activation.
TEST_F(ClapState, LoadedValueReachesTheAudio) {
    const std::vector<float> x = testSignal(64, 8);
    vtref::DelayReference reference(1000, vttable::kDelayDefaultMs);  // one ms is one sample
    ASSERT_TRUE(p.activate(1000));
    EXPECT_EQ(p.run(x), reference.run(x));
    ASSERT_TRUE(p.load(recordOf(5.5f)));
    reference.setMs(clampedMs(5.5f));
    EXPECT_EQ(p.run(x), reference.run(x));

    ClapPlugin later;
    ASSERT_TRUE(later.ok());
    ASSERT_TRUE(later.load(recordOf(3.25f)));
    ASSERT_TRUE(later.activate(1000));
    EXPECT_EQ(later.run(x), vtref::DelayReference(1000, clampedMs(3.25f)).run(x));
}

}  // namespace
}  // namespace vtclap
