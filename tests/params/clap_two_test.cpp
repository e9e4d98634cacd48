// The two-parameter CLAP plug-in through clap_entry, with the project's test
// host, event lists and streams: both parameters as the table has them, a
// value of each heard from its event's frame, and the state of both rows.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "clap.h"
#include "clap_events.h"
#include "clap_plugin_driver.h"
#include "clap_streams.h"
#include "clap_test_host.h"
#include "module_loader_platform.h"
#include "two_table.h"

namespace vttwo {
namespace {

// At 8 kHz, 1 ms is exactly 8 samples in single precision.
constexpr double kRate = 8000.0;

// The test build's CLAP file opened and one plug-in made from it for a test
// host; the other tests' driver opens the shipped file.
class TwoClap {
  public:
    TwoClap() : path_(clapFile()) {
        handle_ = vthost::platform::openModule(path_, error_);
        if (!handle_) return;
        entry_ = static_cast<const clap_plugin_entry*>(vthost::platform::findSymbol(handle_, "clap_entry"));
        if (!entry_ || !entry_->init(path_.c_str())) {
            error_ = "clap_entry missing or its init failed: " + path_;
            entry_ = nullptr;
            return;
        }
        const auto* factory =
            static_cast<const clap_plugin_factory*>(entry_->get_factory(CLAP_PLUGIN_FACTORY_ID));
        plugin = factory ? factory->create_plugin(factory, host.host(), kClapId) : nullptr;
        if (!plugin || !plugin->init(plugin)) {
            error_ = std::string("no plug-in ") + kClapId;
            if (plugin) plugin->destroy(plugin);
            plugin = nullptr;
            return;
        }
        params = static_cast<const clap_plugin_params*>(plugin->get_extension(plugin, CLAP_EXT_PARAMS));
        state = static_cast<const clap_plugin_state*>(plugin->get_extension(plugin, CLAP_EXT_STATE));
    }
    ~TwoClap() {
        if (plugin) {
            if (active) {
                plugin->stop_processing(plugin);
                plugin->deactivate(plugin);
            }
            plugin->destroy(plugin);
        }
        if (entry_) entry_->deinit();
        vthost::platform::closeModule(handle_);
    }
    TwoClap(const TwoClap&) = delete;
    TwoClap& operator=(const TwoClap&) = delete;

    bool ok() const { return plugin && params && state; }
    const std::string& error() const { return error_; }
    bool activate() {
        active = plugin->activate(plugin, kRate, 1, 4096) && plugin->start_processing(plugin);
        return active;
    }
    std::vector<float> run(const std::vector<float>& input, const vtclap::InputEvents* events = nullptr) {
        std::vector<float> output(input.size());
        vtclap::MonoBlock block(input.data(), output.data(), static_cast<uint32_t>(input.size()),
                                events ? events->list() : nullptr);
        plugin->process(plugin, &block.process);
        return output;
    }
    double value(int row) const {
        double v = -1;
        params->get_value(plugin, kRows[row].id, &v);
        return v;
    }
    std::vector<uint8_t> saved() const {
        vtclap::OutputStream out;
        return state->save(plugin, out.stream()) ? out.bytes : std::vector<uint8_t>{};
    }
    bool load(const std::vector<uint8_t>& bytes) const {
        vtclap::InputStream in(bytes);
        return state->load(plugin, in.stream());
    }
    // Both values at once, as a host's flush sets them.
    void flush(double delayMs, double level) const {
        vtclap::InputEvents events;
        events.paramValue(0, delayMs, kRows[kDelay].id);
        events.paramValue(0, level, kRows[kLevel].id);
        vtclap::OutputEvents out;
        params->flush(plugin, events.list(), out.list());
    }

    vtclap::TestHost host;
    const clap_plugin* plugin = nullptr;
    const clap_plugin_params* params = nullptr;
    const clap_plugin_state* state = nullptr;
    bool active = false;

  private:
    std::string path_;
    std::string error_;
    void* handle_ = nullptr;
    const clap_plugin_entry* entry_ = nullptr;
};

#define ASSERT_CLAP_OK(p) ASSERT_TRUE((p).ok()) << (p).error()

TEST(TwoClap, ListsBothParametersAsTheTableHasThem) {
    TwoClap p;
    ASSERT_CLAP_OK(p);
    ASSERT_EQ(p.params->count(p.plugin), uint32_t(kRowCount));
    for (int i = 0; i < kRowCount; ++i) {
        const parameterDef& row = kRows[i];
        SCOPED_TRACE(row.name);
        clap_param_info info;
        memset(&info, 0xCC, sizeof info);
        ASSERT_TRUE(p.params->get_info(p.plugin, uint32_t(i), &info));
        EXPECT_EQ(info.id, row.id);
        EXPECT_STREQ(info.name, row.name);
        EXPECT_EQ(info.min_value, row.minimum);
        EXPECT_EQ(info.max_value, row.maximum);
        EXPECT_EQ(info.default_value, row.defaultValue);
        EXPECT_EQ(info.flags, uint32_t(CLAP_PARAM_IS_AUTOMATABLE));
        EXPECT_EQ(p.value(i), row.defaultValue);

        // The text rule: the value rounded to hundredths with the unit after it, read back.
        const double plain = row.minimum + (row.maximum - row.minimum) * 0.375;
        char text[64], expected[64];
        ASSERT_TRUE(p.params->value_to_text(p.plugin, row.id, plain, text, sizeof text));
        snprintf(expected, sizeof expected, "%.2f %s", plain, row.unit);
        EXPECT_STREQ(text, expected);
        double back = -1;
        ASSERT_TRUE(p.params->text_to_value(p.plugin, row.id, text, &back));
        EXPECT_EQ(back, plain);
    }
    clap_param_info info;
    EXPECT_FALSE(p.params->get_info(p.plugin, uint32_t(kRowCount), &info));
}

// The block is split at the event: samples before its frame run with the
// old value, the rest with the new one.
TEST(TwoClap, AutomationOfEachRowIsHeardFromItsEventsFrame) {
    struct Case {
        const char* name;
        int row;
        double plain;
        uint32_t frame;
        std::vector<float> input;     // 64 samples
        std::vector<float> expected;  // 64 samples
    };
    // A fresh instance plays at the default level.
    std::vector<float> ones(64, 1.0f), halfFrom20(64, kDefaultGain);
    for (size_t i = 20; i < 64; ++i) halfFrom20[i] = 0.5f;
    std::vector<float> impulseAt2(64, 0.0f), impulseAt20(64, 0.0f), impulseAt28(64, 0.0f), heardAt2(64, 0.0f),
        heardAt28(64, 0.0f);
    impulseAt2[2] = impulseAt20[20] = 1.0f;
    heardAt2[2] = heardAt28[28] = kDefaultGain;
    const Case cases[] = {
        // Level 50 % from frame 20 of a constant input.
        {"level", kLevel, 50.0, 20, ones, halfFrom20},
        // A delay of 1 ms (8 samples) from frame 16: an impulse at 2 passes
        // at once (at the block's start it would come out at 10), one at 20
        // comes out at 28.
        {"delay, impulse before the event", kDelay, 1.0, 16, impulseAt2, heardAt2},
        {"delay, impulse after the event", kDelay, 1.0, 16, impulseAt20, heardAt28},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TwoClap p;
        ASSERT_CLAP_OK(p);
        ASSERT_TRUE(p.activate());
        vtclap::InputEvents events;
        events.paramValue(c.frame, c.plain, kRows[c.row].id);
        EXPECT_EQ(p.run(c.input, &events), c.expected);
        EXPECT_EQ(p.value(c.row), c.plain);
    }
}

TEST(TwoClap, StateOfBothRowsRoundTripsInTheSameAndAFreshInstance) {
    TwoClap p;
    ASSERT_CLAP_OK(p);
    p.flush(125.5, 42.25);
    const std::vector<uint8_t> saved = p.saved();
    ASSERT_EQ(saved, recordOf(125.5f, 42.25f));

    ASSERT_TRUE(p.load(recordOf(900.0f, 180.0f)));
    EXPECT_EQ(p.value(kDelay), 900.0);
    EXPECT_EQ(p.value(kLevel), 180.0);
    ASSERT_TRUE(p.load(saved));
    EXPECT_EQ(p.saved(), saved);

    TwoClap fresh;
    ASSERT_CLAP_OK(fresh);
    ASSERT_TRUE(fresh.load(saved));
    EXPECT_EQ(fresh.value(kDelay), 125.5);
    EXPECT_EQ(fresh.value(kLevel), 42.25);
    EXPECT_EQ(fresh.saved(), saved);
}

TEST(TwoClap, RecordsOfOtherTablesLoadByIdAndANaNIsRefused) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool loads;
        double delay, level;  // as loaded
    };
    const Case cases[] = {
        {"the shipped 4-byte record", shortRecord(250.0f), true, 250.0, kRows[kLevel].defaultValue},
        {"an unknown id", versionedRecord({{kUnknownId, 3.0f}, {kRows[kLevel].id, 60.0f}}), true,
         kRows[kDelay].defaultValue, 60.0},
        {"a NaN for a known id", versionedRecord({{kRows[kDelay].id, 10.0f}, {kRows[kLevel].id, nan}}), false,
         700.0, 20.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TwoClap p;
        ASSERT_CLAP_OK(p);
        p.flush(700.0, 20.0);
        EXPECT_EQ(p.load(c.bytes), c.loads);
        EXPECT_EQ(p.value(kDelay), c.delay);
        EXPECT_EQ(p.value(kLevel), c.level);
    }
}

}  // namespace
}  // namespace vttwo
