// The module's outer boundary as a host meets it: clap_entry, the counted
// init, the factory, the descriptor and every refusal of create_plugin.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "clap_plugin_driver.h"
#include "product.h"

namespace vtclap {
namespace {

TEST(ClapEntry, DeclaresAVersionHostsCanLoad) {
    ClapModule module(false);
    ASSERT_NE(module.entry(), nullptr) << module.error();
    const clap_version v = module.entry()->clap_version;
    EXPECT_EQ(v.major, 1u);
    EXPECT_EQ(v.minor, 2u);
    EXPECT_EQ(v.revision, 10u);
}

TEST(ClapEntry, AnswersOnlyThePluginFactoryId) {
    ClapModule module;
    ASSERT_TRUE(module.ok()) << module.error();
    const clap_plugin_entry* entry = module.entry();
    EXPECT_NE(entry->get_factory(CLAP_PLUGIN_FACTORY_ID), nullptr);
    for (const char* id : {"clap.preset-discovery-factory", "clap.plugin-factory.", "clap.plugin", ""})
        EXPECT_EQ(entry->get_factory(id), nullptr) << id;
    EXPECT_EQ(entry->get_factory(nullptr), nullptr);
}

// Only the last of several deinits ends the module's service; afterwards the
// factory is gone until the next init.
TEST(ClapEntry, InitIsCountedAndTheLastDeinitEndsIt) {
    ClapModule module(false);
    ASSERT_NE(module.entry(), nullptr) << module.error();
    EXPECT_EQ(module.factory(), nullptr) << "no factory before init";
    ASSERT_TRUE(module.init());
    ASSERT_TRUE(module.init());
    module.deinit();
    EXPECT_NE(module.factory(), nullptr) << "one init is still open";
    module.deinit();
    EXPECT_EQ(module.factory(), nullptr);
    ASSERT_TRUE(module.init());
    EXPECT_NE(module.factory(), nullptr);
}

TEST(ClapFactory, DescribesOnePlugin) {
    ClapModule module;
    ASSERT_TRUE(module.ok()) << module.error();
    const clap_plugin_factory* factory = module.factory();
    ASSERT_NE(factory, nullptr);
    ASSERT_EQ(factory->get_plugin_count(factory), 1u);
    EXPECT_EQ(factory->get_plugin_descriptor(factory, 1), nullptr);
    EXPECT_EQ(factory->get_plugin_descriptor(factory, UINT32_MAX), nullptr);

    const clap_plugin_descriptor* d = factory->get_plugin_descriptor(factory, 0);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(clap_version_is_compatible(d->clap_version));
    EXPECT_STREQ(d->id, VT_CLAP_PLUGIN_ID);
    EXPECT_STREQ(d->name, VT_PRODUCT_NAME);
    EXPECT_STREQ(d->vendor, VT_PRODUCT_VENDOR);
    EXPECT_STREQ(d->url, VT_PRODUCT_URL);
    EXPECT_STREQ(d->version, VT_PRODUCT_VERSION);
    EXPECT_STREQ(d->description, VT_PRODUCT_DESCRIPTION);
    // The optional texts without content are there, empty, for hosts that do not check.
    for (const char* text : {d->manual_url, d->support_url}) {
        ASSERT_NE(text, nullptr);
        EXPECT_STREQ(text, "");
    }
    // The features as plugin.json's categories list them, in order; the
    // audio capability among them is the channels' own.
    std::vector<std::string> features;
    for (const char* const* f = d->features; *f; ++f) features.push_back(*f);
    EXPECT_EQ(features, (std::vector<std::string>{VT_CLAP_FEATURES}));
    const char* capability = VT_PLUGIN_CHANNELS == 2 ? "stereo" : "mono";
    EXPECT_NE(std::find(features.begin(), features.end(), capability), features.end()) << capability;
}

// Each refused creation returns null and leaves the host uncalled; an
// accepted one calls nothing on the host either, until the plug-in's init.
TEST(ClapFactory, CreatePluginRefusesWhatItCannotServeAndCallsNoHost) {
    ClapModule module;
    ASSERT_TRUE(module.ok()) << module.error();
    const clap_plugin_factory* factory = module.factory();
    ASSERT_NE(factory, nullptr);

    struct Case {
        const char* name;
        clap_version hostVersion;
        const char* id;
        bool nullHost;
    };
    const Case refused[] = {
        {"unknown id", CLAP_VERSION_INIT, VT_CLAP_PLUGIN_ID "2", false},
        {"empty id", CLAP_VERSION_INIT, "", false},
        {"null id", CLAP_VERSION_INIT, nullptr, false},
        {"pre-release host 0.18", {0, 18, 0}, kPluginId, false},
        {"null host", CLAP_VERSION_INIT, kPluginId, true},
    };
    for (const Case& c : refused) {
        TestHost host({}, c.hostVersion);
        EXPECT_EQ(factory->create_plugin(factory, c.nullHost ? nullptr : host.host(), c.id), nullptr)
            << c.name;
        EXPECT_EQ(host.calls(), 0) << c.name;
    }

    // A later 1.x host, and one newer than the module, are both served.
    for (clap_version version : {clap_version{1, 0, 0}, clap_version{1, 9, 0}, clap_version{2, 0, 0}}) {
        TestHost host({}, version);
        const clap_plugin* plugin = factory->create_plugin(factory, host.host(), kPluginId);
        ASSERT_NE(plugin, nullptr) << version.major << "." << version.minor;
        EXPECT_EQ(host.calls(), 0) << "create_plugin called the host";
        EXPECT_EQ(plugin->desc, factory->get_plugin_descriptor(factory, 0));
        plugin->destroy(plugin);
    }
}

// The host's extensions are asked for in init, and the plug-in works
// without any of them.
TEST(ClapPluginInit, AsksForTheHostExtensionsAndWorksWithoutThem) {
    ClapPlugin full;
    ASSERT_TRUE(full.ok()) << full.error();
    std::vector<std::string> asked = full.host.extensionsAsked();
    for (const char* id : {CLAP_EXT_PARAMS, CLAP_EXT_STATE, CLAP_EXT_LOG, CLAP_EXT_THREAD_CHECK})
        EXPECT_NE(std::find(asked.begin(), asked.end(), id), asked.end()) << id;

    HostOffers none;
    none.params = none.state = none.log = none.threadCheck = false;
    HostOffers noFunction = none;
    noFunction.withGetExtension = false;
    for (HostOffers offers : {none, noFunction}) {
        ClapPlugin bare(offers);
        ASSERT_TRUE(bare.ok()) << bare.error();
        ASSERT_TRUE(bare.activate(48000));
        bare.flushValue(250);
        EXPECT_EQ(bare.value(), 250);
        EXPECT_TRUE(bare.load(recordOf(500)));
        EXPECT_EQ(bare.value(), 500);
        std::vector<float> out = bare.run(testSignal(64));
        EXPECT_EQ(out, std::vector<float>(64, 0.0f)) << "500 ms of delay: silence first";
    }
}

}  // namespace
}  // namespace vtclap
