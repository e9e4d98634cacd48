// The names test build's LV2 bundle as lilv reads its .ttl files (LV2_PATH
// names a folder with it and the LV2 vocabularies): the plug-in's name, its
// author and each port's name are the UTF-8 of plugin.json and
// parameters.json.
#include <gtest/gtest.h>
#include <lilv/lilv.h>

#include <cstdlib>
#include <string>

#include "parameter_table.h"
#include "product.h"

namespace {

constexpr parameterDef kRows[] = {
#include "parameter_table_data.h"
};
constexpr uint32_t kFirstControl = 2;  // after the audio input and output

// A node's text, freed.
std::string textOf(LilvNode* node) {
    std::string text = node ? lilv_node_as_string(node) : "(none)";
    lilv_node_free(node);
    return text;
}

TEST(NamesLv2, PluginAuthorAndPortNamesAsUtf8) {
    LilvWorld* world = lilv_world_new();
    lilv_world_load_all(world);
    LilvNode* uri = lilv_new_uri(world, VT_LV2_PLUGIN_URI);
    const LilvPlugin* plugin = lilv_plugins_get_by_uri(lilv_world_get_all_plugins(world), uri);
    lilv_node_free(uri);
    const char* path = std::getenv("LV2_PATH");
    ASSERT_NE(plugin, nullptr) << "no plug-in " << VT_LV2_PLUGIN_URI << " in LV2_PATH=" << (path ? path : "");
    EXPECT_EQ(textOf(lilv_plugin_get_name(plugin)), VT_PRODUCT_NAME);
    EXPECT_EQ(textOf(lilv_plugin_get_author_name(plugin)), VT_PRODUCT_VENDOR);
    const uint32_t rows = sizeof kRows / sizeof kRows[0];
    ASSERT_EQ(lilv_plugin_get_num_ports(plugin), kFirstControl + rows);
    for (uint32_t i = 0; i < rows; ++i) {
        const LilvPort* port = lilv_plugin_get_port_by_index(plugin, kFirstControl + i);
        ASSERT_NE(port, nullptr);
        EXPECT_EQ(textOf(lilv_port_get_name(plugin, port)), kRows[i].name);
        EXPECT_STREQ(lilv_node_as_string(lilv_port_get_symbol(plugin, port)), kRows[i].symbol);
    }
    lilv_world_free(world);
}

}  // namespace
