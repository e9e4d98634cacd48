// The names test build's CLAP file through clap_entry: the descriptor's
// texts and the parameter's name are the UTF-8 of plugin.json and
// parameters.json, byte for byte; the name, longer than its record's field,
// cut between whole characters.
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "clap.h"
#include "clap_test_host.h"
#include "fitted_text.h"
#include "module_loader.h"
#include "module_loader_platform.h"
#include "parameter_table.h"
#include "product.h"

namespace {

// The expected rows are compiled into the test from the table data, so they don't pass through the
// loaded module's own text handling.
constexpr parameterDef kRows[] = {
#include "parameter_table_data.h"
};

TEST(NamesClap, DescriptorAndParameterNamesAsUtf8) {
    const std::string path = vthost::bundleRoot() + "/names/" VT_NAMES_BUNDLE ".clap";
    std::string error;
    void* handle = vthost::platform::openModule(path, error);
    ASSERT_NE(handle, nullptr) << error;
    const auto* entry = static_cast<const clap_plugin_entry*>(vthost::platform::findSymbol(handle, "clap_entry"));
    ASSERT_NE(entry, nullptr);
    // CLAP requires a successful init before get_factory or any other entry call.
    ASSERT_TRUE(entry->init(path.c_str()));
    const auto* factory = static_cast<const clap_plugin_factory*>(entry->get_factory(CLAP_PLUGIN_FACTORY_ID));
    ASSERT_NE(factory, nullptr);
    ASSERT_EQ(factory->get_plugin_count(factory), 1u);
    const clap_plugin_descriptor* d = factory->get_plugin_descriptor(factory, 0);
    ASSERT_NE(d, nullptr);
    EXPECT_STREQ(d->id, VT_CLAP_PLUGIN_ID);
    EXPECT_STREQ(d->name, VT_PRODUCT_NAME);
    EXPECT_STREQ(d->vendor, VT_PRODUCT_VENDOR);
    EXPECT_STREQ(d->description, VT_PRODUCT_DESCRIPTION);

    vtclap::TestHost host;
    const clap_plugin* plugin = factory->create_plugin(factory, host.host(), VT_CLAP_PLUGIN_ID);
    ASSERT_NE(plugin, nullptr);
    ASSERT_TRUE(plugin->init(plugin));
    const auto* params = static_cast<const clap_plugin_params*>(plugin->get_extension(plugin, CLAP_EXT_PARAMS));
    ASSERT_NE(params, nullptr);
    // Equal counts keep kRows[i] in bounds in the loop below.
    ASSERT_EQ(params->count(plugin), sizeof kRows / sizeof kRows[0]);
    // With the field's 256 bytes, a name of 255 still fits beside its zero; only from 256 on is
    // there a cut to check.
    ASSERT_GT(strlen(kRows[0].name), 255u) << "the test name no longer reaches the field's end";
    for (uint32_t i = 0; i < params->count(plugin); ++i) {
        clap_param_info info;
        ASSERT_TRUE(params->get_info(plugin, i, &info));
        // fitted counts the terminating zero in the size. If byte 255 continues a three-byte
        // character begun at 254, it steps back to 254 and expects 254 bytes.
        EXPECT_EQ(std::string(info.name), vtnames::fitted(kRows[i].name, sizeof info.name));
    }
    // Teardown runs in reverse: the plugin goes before deinit, and the module closes last because
    // destroy and deinit are code inside it.
    plugin->destroy(plugin);
    entry->deinit();
    vthost::platform::closeModule(handle);
}

}  // namespace
