// The two-parameter LV2 bundle as a lilv host finds it (LV2_PATH names a
// folder with it and the LV2 vocabularies): one control port per row with
// the table's symbol, name, range, default and unit, and a value of each
// port taken up at the next block.
#include <gtest/gtest.h>
#include <lilv/lilv.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "two_table.h"

namespace vttwo {
namespace {

#define LV2_CORE "http://lv2plug.in/ns/lv2core#"
#define LV2_UNITS "http://lv2plug.in/ns/extensions/units#"

constexpr uint32_t kPortIn = 0, kPortOut = 1, kFirstControl = 2;

// The LV2 units vocabulary's name of a table unit.
std::string lv2Unit(const std::string& unit) { return LV2_UNITS + (unit == "%" ? std::string("pc") : unit); }

class TwoLv2 : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        world = lilv_world_new();
        lilv_world_load_all(world);
        LilvNode* uri = lilv_new_uri(world, kLv2Uri);
        plugin = lilv_plugins_get_by_uri(lilv_world_get_all_plugins(world), uri);
        lilv_node_free(uri);
    }
    static void TearDownTestSuite() {
        lilv_world_free(world);
        world = nullptr;
        plugin = nullptr;
    }
    void SetUp() override {
        const char* path = std::getenv("LV2_PATH");
        ASSERT_NE(plugin, nullptr) << "no plug-in " << kLv2Uri << " in LV2_PATH=" << (path ? path : "");
    }
    static LilvWorld* world;
    static const LilvPlugin* plugin;
};
LilvWorld* TwoLv2::world = nullptr;
const LilvPlugin* TwoLv2::plugin = nullptr;

TEST_F(TwoLv2, OneControlPortPerRowAsTheTableHasIt) {
    ASSERT_EQ(lilv_plugin_get_num_ports(plugin), kFirstControl + kRowCount);
    LilvNode* control = lilv_new_uri(world, LV2_CORE "ControlPort");
    LilvNode* input = lilv_new_uri(world, LV2_CORE "InputPort");
    LilvNode* unitProperty = lilv_new_uri(world, LV2_UNITS "unit");
    for (int i = 0; i < kRowCount; ++i) {
        const parameterDef& row = kRows[i];
        SCOPED_TRACE(row.name);
        const LilvPort* port = lilv_plugin_get_port_by_index(plugin, kFirstControl + uint32_t(i));
        ASSERT_NE(port, nullptr);
        EXPECT_TRUE(lilv_port_is_a(plugin, port, control));
        EXPECT_TRUE(lilv_port_is_a(plugin, port, input));
        EXPECT_STREQ(lilv_node_as_string(lilv_port_get_symbol(plugin, port)), row.symbol);
        LilvNode* name = lilv_port_get_name(plugin, port);
        EXPECT_STREQ(lilv_node_as_string(name), row.name);
        lilv_node_free(name);
        LilvNode *def = nullptr, *min = nullptr, *max = nullptr;
        lilv_port_get_range(plugin, port, &def, &min, &max);
        ASSERT_TRUE(def && min && max);
        EXPECT_EQ(lilv_node_as_float(def), float(row.defaultValue));
        EXPECT_EQ(lilv_node_as_float(min), float(row.minimum));
        EXPECT_EQ(lilv_node_as_float(max), float(row.maximum));
        lilv_node_free(def);
        lilv_node_free(min);
        lilv_node_free(max);
        LilvNodes* units = lilv_port_get_value(plugin, port, unitProperty);
        ASSERT_EQ(lilv_nodes_size(units), 1u);
        EXPECT_EQ(lilv_node_as_uri(lilv_nodes_get_first(units)), lv2Unit(row.unit));
        lilv_nodes_free(units);
    }
    lilv_node_free(control);
    lilv_node_free(input);
    lilv_node_free(unitProperty);
}

// The control ports are read at the start of each run: a value set between
// two runs holds for the whole of the next.
TEST_F(TwoLv2, AControlValueOfEachRowIsTakenUpAtTheBlock) {
    struct Case {
        int row;
        float plain;
        int peakAt;
        float peak;
    };
    const Case cases[] = {
        {kDelay, 1.0f, 8, kDefaultGain},  // 1 ms, at the default level
        {kLevel, 50.0f, 0, 0.5f},
        {kLevel, 200.0f, 0, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(kRows[c.row].name);
        // At 8 kHz, 1 ms is exactly 8 samples in single precision.
        LilvInstance* instance = lilv_plugin_instantiate(plugin, 8000.0, nullptr);
        ASSERT_NE(instance, nullptr);
        float controls[kRowCount];
        for (int i = 0; i < kRowCount; ++i) controls[i] = float(kRows[i].defaultValue);
        std::vector<float> in(128, 0.0f), out(128, -1.0f);
        lilv_instance_connect_port(instance, kPortIn, in.data());
        lilv_instance_connect_port(instance, kPortOut, out.data());
        for (int i = 0; i < kRowCount; ++i)
            lilv_instance_connect_port(instance, kFirstControl + uint32_t(i), &controls[i]);
        lilv_instance_activate(instance);

        in[0] = 1.0f;
        lilv_instance_run(instance, 64);
        EXPECT_EQ(std::vector<float>(out.begin(), out.begin() + 64), [] {
            std::vector<float> v(64, 0.0f);
            v[0] = kDefaultGain;
            return v;
        }()) << "the defaults: no delay, the default level";

        controls[c.row] = c.plain;
        std::vector<float> want(128, 0.0f);
        want[size_t(c.peakAt)] = c.peak;
        lilv_instance_run(instance, 128);
        EXPECT_EQ(out, want);
        lilv_instance_deactivate(instance);
        lilv_instance_free(instance);
    }
}

}  // namespace
}  // namespace vttwo
