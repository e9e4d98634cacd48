// What the plug-in offers besides the process call: which extensions, its
// ports, its parameter record, latency and tail, and which activations it
// takes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "clap_plugin_driver.h"
#include "delay_reference.h"
#include "table_record.h"
#include "table_values.h"

namespace vtclap {
namespace {

class ClapExtensions : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(p.ok()) << p.error(); }
    template <class Table>
    const Table* ext(const char* id) {
        return static_cast<const Table*>(p.plugin->get_extension(p.plugin, id));
    }
    ClapPlugin p;
};

TEST_F(ClapExtensions, OffersTheFiveItImplementsAndNothingElse) {
    for (const char* id :
         {CLAP_EXT_AUDIO_PORTS, CLAP_EXT_PARAMS, CLAP_EXT_STATE, CLAP_EXT_LATENCY, CLAP_EXT_TAIL})
        EXPECT_NE(p.plugin->get_extension(p.plugin, id), nullptr) << id;
    // Host-side ids, ones the plug-in does not implement, and near misses.
    for (const char* id : {CLAP_EXT_LOG, CLAP_EXT_THREAD_CHECK, "clap.gui", "clap.note-ports", "clap.render",
                           "clap.params.draft", "clap.param", "CLAP.PARAMS", ""})
        EXPECT_EQ(p.plugin->get_extension(p.plugin, id), nullptr) << id;
    EXPECT_EQ(p.plugin->get_extension(p.plugin, nullptr), nullptr);
}

TEST_F(ClapExtensions, OneMonoMainPortEachWaySharingItsBuffer) {
    auto* ports = ext<clap_plugin_audio_ports>(CLAP_EXT_AUDIO_PORTS);
    ASSERT_NE(ports, nullptr);
    for (bool isInput : {true, false}) {
        ASSERT_EQ(ports->count(p.plugin, isInput), 1u);
        clap_audio_port_info info;
        std::memset(&info, 0x5A, sizeof info);
        ASSERT_TRUE(ports->get(p.plugin, 0, isInput, &info));
        EXPECT_EQ(info.id, 0u);
        EXPECT_STREQ(info.name, isInput ? "Input" : "Output");
        EXPECT_EQ(info.flags, static_cast<uint32_t>(CLAP_AUDIO_PORT_IS_MAIN));
        EXPECT_EQ(info.channel_count, 1u);
        ASSERT_NE(info.port_type, nullptr);
        EXPECT_STREQ(info.port_type, "mono");
        EXPECT_EQ(info.in_place_pair, 0u) << "the other direction's port id";
        EXPECT_FALSE(ports->get(p.plugin, 1, isInput, &info));
        EXPECT_FALSE(ports->get(p.plugin, 0, isInput, nullptr));
    }
}

// One continuous automatable parameter per row of the table, in its order,
// with the row's id, name, range and default, at its default before anything
// is set.
TEST_F(ClapExtensions, OneContinuousAutomatableParameter) {
    ASSERT_EQ(p.params->count(p.plugin), static_cast<uint32_t>(dataParameterCount));
    for (int i = 0; i < dataParameterCount; ++i) {
        const parameterDef& row = dataParameters[i];
        SCOPED_TRACE(row.symbol);
        clap_param_info info;
        std::memset(&info, 0x5A, sizeof info);
        ASSERT_TRUE(p.params->get_info(p.plugin, static_cast<uint32_t>(i), &info));
        EXPECT_EQ(info.id, row.id);
        EXPECT_EQ(info.flags, static_cast<uint32_t>(CLAP_PARAM_IS_AUTOMATABLE));
        EXPECT_EQ(info.cookie, nullptr);
        EXPECT_STREQ(info.name, row.name);
        EXPECT_STREQ(info.module, "");
        EXPECT_EQ(info.min_value, row.minimum);
        EXPECT_EQ(info.max_value, row.maximum);
        EXPECT_EQ(info.default_value, row.defaultValue);
        double v = -1;
        ASSERT_TRUE(p.params->get_value(p.plugin, row.id, &v));
        EXPECT_EQ(v, vttable::defaults()[static_cast<size_t>(i)]) << "the default before anything is set";
    }
    clap_param_info info;
    EXPECT_FALSE(p.params->get_info(p.plugin, static_cast<uint32_t>(dataParameterCount), &info));
    EXPECT_FALSE(p.params->get_info(p.plugin, 0, nullptr));

    EXPECT_EQ(p.value(), vttable::kDelayDefaultMs) << "the delay row's default";
    double v = 7;
    EXPECT_FALSE(p.params->get_value(p.plugin, kUnknownId, &v));
    EXPECT_EQ(v, 7);
    EXPECT_FALSE(p.params->get_value(p.plugin, kDelayId, nullptr));
}

// No latency; the tail is the longest delay at the active rate in samples
// (the delay memory's length, as the VST3 edition reports it), 0 before the
// first activation.
TEST_F(ClapExtensions, LatencyIsZeroAndTheTailFollowsTheRate) {
    auto* latency = ext<clap_plugin_latency>(CLAP_EXT_LATENCY);
    auto* tail = ext<clap_plugin_tail>(CLAP_EXT_TAIL);
    ASSERT_NE(latency, nullptr);
    ASSERT_NE(tail, nullptr);
    EXPECT_EQ(tail->get(p.plugin), 0u);
    const struct {
        double rate;
        uint32_t tail;  // for the shipped 1000 ms; the table's maximum sets them
    } rates[] = {{48000, 48001}, {44100, 44101}, {44100.5, 44102}, {8000, 8001}, {192000, 192001}};
    for (const auto& r : rates) {
        ASSERT_TRUE(p.activate(r.rate)) << r.rate;
        EXPECT_EQ(latency->get(p.plugin), 0u);
        EXPECT_EQ(tail->get(p.plugin), vtref::delayMemorySamples(static_cast<float>(r.rate))) << r.rate;
        if (vttable::kDelayMaxMs == 1000.0) {
            EXPECT_EQ(tail->get(p.plugin), r.tail) << r.rate;
        }
        p.deactivate();
    }
}

// Rates that are not a positive finite number, also once rounded to the
// effect's single precision, are refused; the plug-in stays usable.
TEST_F(ClapExtensions, ActivationRefusesRatesThatAreNoRate) {
    const double inf = std::numeric_limits<double>::infinity();
    for (double rate : {0.0, -0.0, -1.0, -48000.0, std::nan(""), inf, -inf, 1e300})
        EXPECT_FALSE(p.plugin->activate(p.plugin, rate, 1, 4096)) << rate;
    EXPECT_FALSE(p.plugin->start_processing(p.plugin)) << "nothing to process without an activation";
    ASSERT_TRUE(p.activate(48000));
}

}  // namespace
}  // namespace vtclap
