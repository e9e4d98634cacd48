// The saved state: the 4-byte record of every edition, moved through host
// streams that move a byte at a time or fail, every refusal leaving the
// value alone, and the host told to read the values again exactly when a
// load changed one.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "clap_plugin_driver.h"
#include "delay_reference.h"
#include "table_values.h"

namespace vtclap {
namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

class ClapState : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(p.ok()) << p.error(); }
    ClapPlugin p;
};

TEST_F(ClapState, SavesTheRecordAndLoadsItIntoAnotherPlugin) {
    EXPECT_EQ(p.saved(), recordOf(vttable::kDelayDefaultMs)) << "the default";
    p.flushValue(500);
    EXPECT_EQ(p.saved(), std::vector<uint8_t>({0x00, 0x00, 0xFA, 0x43}));
    p.flushValue(1000);
    const std::vector<uint8_t> saved = p.saved();
    EXPECT_EQ(saved, std::vector<uint8_t>({0x00, 0x00, 0x7A, 0x44}));

    ClapPlugin other;
    ASSERT_TRUE(other.ok());
    ASSERT_TRUE(other.load(saved));
    EXPECT_EQ(other.value(), 1000.0);
    EXPECT_EQ(other.saved(), saved);
}

// Streams that move one byte per call are read and written whole.
TEST_F(ClapState, ByteAtATimeStreams) {
    p.flushValue(12.5f);
    OutputStream out;
    out.faults.maxPerCall = 1;
    ASSERT_TRUE(p.state->save(p.plugin, out.stream()));
    EXPECT_EQ(out.bytes, recordOf(12.5f));
    EXPECT_EQ(out.writes, 4);

    ClapPlugin other;
    ASSERT_TRUE(other.ok());
    InputStream in(recordOf(250));
    in.faults.maxPerCall = 1;
    ASSERT_TRUE(other.state->load(other.plugin, in.stream()));
    EXPECT_EQ(other.value(), 250.0);
    EXPECT_EQ(in.reads, 5) << "four bytes and the end";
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
    EXPECT_EQ(p.value(), 300.0);
}

// Every refusal leaves the value as it was and makes no rescan.
TEST_F(ClapState, LoadRefusesWhatIsNoRecord) {
    p.flushValue(42);
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        std::function<void(StreamFaults&)> fault;
    } refused[] = {
        {"empty", {}, nullptr},
        {"short", {0x00, 0x00, 0xFA}, nullptr},
        {"long", {0x00, 0x00, 0xFA, 0x43, 0x00}, nullptr},
        {"long, a byte at a time",
         {0x00, 0x00, 0xFA, 0x43, 0x00, 0x01},
         [](StreamFaults& f) { f.maxPerCall = 1; }},
        {"NaN", recordOf(kNaN), nullptr},
        {"negative NaN", {0x01, 0x00, 0xC0, 0xFF}, nullptr},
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
        EXPECT_EQ(p.value(), 42.0) << r.name;
    }
    EXPECT_FALSE(p.state->load(p.plugin, nullptr));
    EXPECT_TRUE(p.host.rescans().empty());
    EXPECT_EQ(p.saved(), recordOf(42));
}

// -0 is within the range and stays as it is, as in the VST3 edition.
TEST_F(ClapState, LoadClampsIntoTheRange) {
    const float kMin = static_cast<float>(vttable::kDelayMinMs),
                kMax = static_cast<float>(vttable::kDelayMaxMs);
    const struct {
        float stored, loaded;
    } cases[] = {{-5.0f, kMin}, {-kInf, kMin},      {2000.0f, vttable::clampedMs(2000)},
                 {kInf, kMax},  {999.99f, 999.99f}, {-0.0f, -0.0f}};
    for (const auto& c : cases) {
        ASSERT_TRUE(p.load(recordOf(c.stored))) << c.stored;
        EXPECT_EQ(p.value(), static_cast<double>(c.loaded)) << c.stored;
        EXPECT_EQ(p.saved(), recordOf(c.loaded)) << c.stored;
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
    ASSERT_TRUE(p.load(recordOf(2000)));
    ASSERT_TRUE(p.load(recordOf(vttable::clampedMs(2000))));  // 2000 was stored clamped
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
    EXPECT_EQ(p.value(), 250.0);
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
    reference.setMs(5.5f);
    EXPECT_EQ(p.run(x), reference.run(x));

    ClapPlugin later;
    ASSERT_TRUE(later.ok());
    ASSERT_TRUE(later.load(recordOf(3.25f)));
    ASSERT_TRUE(later.activate(1000));
    EXPECT_EQ(later.run(x), vtref::DelayReference(1000, 3.25f).run(x));
}

}  // namespace
}  // namespace vtclap
