// The bundle as a lilv-based host finds and reads it: the world discovers the
// plug-in through LV2_PATH (set by the test run to a folder holding the
// bundle and the LV2 core and units vocabularies), reads its description,
// instantiates it and renders through lilv's instance.
#include <gtest/gtest.h>
#include <lilv/lilv.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "delay_render.h"
#include "lilv_helpers.h"
#include "lv2_module.h"
#include "product.h"
#include "table_record.h"
#include "table_values.h"

namespace vtlv2 {
namespace {

// Namespace prefixes are macros rather than constants so that the compiler can join them with the
// literal after them: LV2_CORE "minorVersion" is one URI string.
#define LV2_CORE "http://lv2plug.in/ns/lv2core#"
#define LV2_UNITS "http://lv2plug.in/ns/extensions/units#"
#define DOAP "http://usefulinc.com/ns/doap#"
#define RDFS_COMMENT "http://www.w3.org/2000/01/rdf-schema#comment"

using vtlilv::Node;
using vtlilv::unitUri;

// The URI of the class plugin.json names (categories.lv2: a class of the LV2
// core vocabulary such as lv2:DelayPlugin); none files the plug-in under
// lv2:Plugin alone.
std::string classUri(const std::string& name) {
    return name.empty() ? LV2_CORE "Plugin" : LV2_CORE + name.substr(name.find(':') + 1);
}

class LilvTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        world = vtlilv::loadedWorld(kPluginUri, &plugin);
    }
    static void TearDownTestSuite() {
        lilv_world_free(world);
        world = nullptr;
        plugin = nullptr;
    }
    void SetUp() override {
        const char* path = std::getenv("LV2_PATH");
        ASSERT_TRUE(path && *path) << "LV2_PATH must name the folder with the bundle (ctest sets it)";
        ASSERT_NE(plugin, nullptr) << "no plug-in " << kPluginUri << " in LV2_PATH=" << path;
    }
    Node uri(const char* text) const { return Node(lilv_new_uri(world, text)); }
    // The one value of a property of the plug-in, or null.
    LilvNode* pluginValue(const char* property) const { return value(lilv_plugin_get_uri(plugin), property); }
    // The values of a property, as texts (URIs or literals): of the plug-in
    // (which has lilv read its description first), or of any subject.
    std::vector<std::string> pluginValues(const char* property) const {
        return texts(lilv_plugin_get_value(plugin, uri(property).node));
    }
    std::vector<std::string> values(const LilvNode* subject, const char* property) const {
        return texts(lilv_world_find_nodes(world, subject, uri(property).node, nullptr));
    }
    static std::vector<std::string> texts(LilvNodes* nodes) {
        std::vector<std::string> found;
        for (LilvIter* i = lilv_nodes_begin(nodes); !lilv_nodes_is_end(nodes, i);
             i = lilv_nodes_next(nodes, i))
            found.push_back(lilv_node_as_string(lilv_nodes_get(nodes, i)));
        lilv_nodes_free(nodes);
        return found;
    }
    LilvNode* value(const LilvNode* subject, const char* property) const {
        Node p = uri(property);
        return lilv_world_get(world, subject, p.node, nullptr);
    }

    static LilvWorld* world;
    static const LilvPlugin* plugin;
};
LilvWorld* LilvTest::world = nullptr;
const LilvPlugin* LilvTest::plugin = nullptr;

TEST_F(LilvTest, DescribesThePluginFromTheBundleInLv2Path) {
    EXPECT_TRUE(lilv_plugin_verify(plugin));
    const std::string first =
        std::string(std::getenv("LV2_PATH")).substr(0, std::string(std::getenv("LV2_PATH")).find(':'));
    char* bundle = lilv_file_uri_parse(lilv_node_as_uri(lilv_plugin_get_bundle_uri(plugin)), nullptr);
    char* library = lilv_file_uri_parse(lilv_node_as_uri(lilv_plugin_get_library_uri(plugin)), nullptr);
    EXPECT_EQ(std::string(bundle), first + "/" VT_PLUGIN_BUNDLE ".lv2/");
    EXPECT_EQ(std::string(library), first + "/" VT_PLUGIN_BUNDLE ".lv2/" VT_PLUGIN_BUNDLE ".so");
    lilv_free(bundle);
    lilv_free(library);

    EXPECT_EQ(Node(lilv_plugin_get_name(plugin)).text(), VT_PRODUCT_NAME);
    EXPECT_EQ(std::string(lilv_node_as_uri(lilv_plugin_class_get_uri(lilv_plugin_get_class(plugin)))),
              classUri(VT_LV2_CLASS));
    EXPECT_EQ(Node(lilv_plugin_get_author_name(plugin)).text(), VT_PRODUCT_VENDOR);
    EXPECT_EQ(Node(lilv_plugin_get_author_homepage(plugin)).uri(), VT_PRODUCT_URL);
    // The release's second and third numbers (the URI is the major version).
    unsigned major = 0, minor = 0, micro = 0;
    ASSERT_EQ(sscanf(VT_PRODUCT_VERSION, "%u.%u.%u", &major, &minor, &micro), 3);
    EXPECT_EQ(Node(pluginValue(LV2_CORE "minorVersion")).text(), std::to_string(minor));
    EXPECT_EQ(Node(pluginValue(LV2_CORE "microVersion")).text(), std::to_string(micro));

    LilvNodes* required = lilv_plugin_get_required_features(plugin);
    EXPECT_EQ(lilv_nodes_size(required), 0u);
    lilv_nodes_free(required);
    LilvNodes* optional = lilv_plugin_get_optional_features(plugin);
    Node hardRT = uri(LV2_CORE "hardRTCapable");
    EXPECT_EQ(lilv_nodes_size(optional), 1u);
    EXPECT_TRUE(lilv_nodes_contains(optional, hardRT.node));
    lilv_nodes_free(optional);
    EXPECT_FALSE(lilv_plugin_has_latency(plugin));
}

// What hosts show beside the name, the license, and the project the plug-in
// belongs to, which carries the same license and maintainer.
TEST_F(LilvTest, DescribesTheEffectItsLicenseAndItsProject) {
    const std::string description = VT_PRODUCT_DESCRIPTION;
    const std::string license = VT_PRODUCT_LICENSE_URL;
    // Comparing with a one-element list catches a second value as well as a missing one.
    EXPECT_EQ(pluginValues(RDFS_COMMENT), std::vector<std::string>{description});
    EXPECT_EQ(pluginValues(DOAP "shortdesc"), std::vector<std::string>{VT_PRODUCT_NAME});
    EXPECT_EQ(pluginValues(DOAP "license"), std::vector<std::string>{license});

    Node project(lilv_plugin_get_project(plugin));
    ASSERT_NE(project.node, nullptr) << "no lv2:project";
    EXPECT_EQ(project.uri(), kPluginUri + std::string("#project"));
    Node projectClass(value(project.node, "http://www.w3.org/1999/02/22-rdf-syntax-ns#type"));
    EXPECT_EQ(projectClass.uri(), DOAP "Project");
    EXPECT_EQ(values(project.node, DOAP "name"), std::vector<std::string>{VT_PRODUCT_NAME});
    EXPECT_EQ(values(project.node, DOAP "license"), std::vector<std::string>{license});
    Node maintainer(value(project.node, DOAP "maintainer"));
    ASSERT_NE(maintainer.node, nullptr);
    // The maintainer is a node of its own in the description, so its name takes a second lookup
    // with that node as subject.
    EXPECT_EQ(Node(value(maintainer.node, "http://xmlns.com/foaf/0.1/name")).text(), VT_PRODUCT_VENDOR);
}

// The two audio ports, then a control input per row of the table, in its
// order, each with the row's symbol, name, comment, range, default and unit.
TEST_F(LilvTest, PortsInOrderWithTheDelayRangeDefaultAndUnit) {
    struct PortFacts {
        const char* symbol;
        const char* name;
        const char* kind;
        const char* direction;
        const char* comment;
    };
    std::vector<PortFacts> expected = {
        {"in", "Input", LV2_CORE "AudioPort", LV2_CORE "InputPort", "The mono signal to be delayed."},
        {"out", "Output", LV2_CORE "AudioPort", LV2_CORE "OutputPort",
         "The input signal, delayed by the set time."}};
    for (const parameterDef& row : dataParameters)
        expected.push_back({row.symbol, row.name, LV2_CORE "ControlPort", LV2_CORE "InputPort", row.comment});
    ASSERT_EQ(lilv_plugin_get_num_ports(plugin), kPortCount);
    ASSERT_EQ(expected.size(), kPortCount);
    for (uint32_t i = 0; i < kPortCount; ++i) {
        SCOPED_TRACE(expected[i].symbol);
        const LilvPort* port = lilv_plugin_get_port_by_index(plugin, i);
        EXPECT_STREQ(lilv_node_as_string(lilv_port_get_symbol(plugin, port)), expected[i].symbol);
        EXPECT_EQ(Node(lilv_port_get_name(plugin, port)).text(), expected[i].name);
        EXPECT_EQ(lilv_nodes_size(lilv_port_get_classes(plugin, port)), 2u);
        EXPECT_TRUE(lilv_port_is_a(plugin, port, uri(expected[i].kind).node));
        EXPECT_TRUE(lilv_port_is_a(plugin, port, uri(expected[i].direction).node));
        LilvNodes* comments = lilv_port_get_value(plugin, port, uri(RDFS_COMMENT).node);
        ASSERT_EQ(lilv_nodes_size(comments), 1u);
        EXPECT_STREQ(lilv_node_as_string(lilv_nodes_get_first(comments)), expected[i].comment);
        lilv_nodes_free(comments);
    }
    EXPECT_STREQ(expected[kPortDelay].symbol, "delay");
    const std::vector<float> defaults = vttable::defaults();
    for (int row = 0; row < dataParameterCount; ++row) {
        const parameterDef& p = dataParameters[row];
        SCOPED_TRACE(p.symbol);
        const LilvPort* port = lilv_plugin_get_port_by_index(plugin, controlPort(row));
        LilvNode *def = nullptr, *min = nullptr, *max = nullptr;
        lilv_port_get_range(plugin, port, &def, &min, &max);
        Node d(def), lo(min), hi(max);
        ASSERT_TRUE(def && min && max);
        EXPECT_EQ(lilv_node_as_float(lo.node), static_cast<float>(p.minimum));
        EXPECT_EQ(lilv_node_as_float(hi.node), static_cast<float>(p.maximum));
        EXPECT_EQ(lilv_node_as_float(d.node), defaults[static_cast<size_t>(row)]);
        LilvNodes* units = lilv_port_get_value(plugin, port, uri(LV2_UNITS "unit").node);
        ASSERT_EQ(lilv_nodes_size(units), 1u);
        EXPECT_EQ(std::string(lilv_node_as_uri(lilv_nodes_get_first(units))), unitUri(p.unit));
        lilv_nodes_free(units);
    }
}

TEST_F(LilvTest, InstantiateRefusesRatesWithoutDelayMemory) {
    const double inf = std::numeric_limits<double>::infinity();
    for (double rate : {0.0, -1.0, std::nan(""), inf, -inf}) {
        LilvInstance* instance = lilv_plugin_instantiate(plugin, rate, nullptr);
        EXPECT_EQ(instance, nullptr) << rate << " Hz";
        // Reached only when the expectation above has failed; it keeps the unexpected instance
        // from leaking.
        if (instance) lilv_instance_free(instance);
    }
}

// Inherits the loaded world and the SetUp checks, and adds the render case as parameter.
class LilvRenderTest : public LilvTest, public ::testing::WithParamInterface<RenderCase> {};

// Through lilv's instance, against the VST3 plain-glue module in the same
// process: every sample the same bits.
TEST_P(LilvRenderTest, EqualsTheVst3EditionToTheBit) {
    LilvInstance* instance = lilv_plugin_instantiate(plugin, GetParam().rate, nullptr);
    ASSERT_NE(instance, nullptr);
    const std::vector<float> input = renderInput();
    // The descriptor and handle are borrowed from the instance, so the render must finish before
    // it is freed. The samples are returned by value and outlive it.
    const std::vector<float> lv2 = renderLv2(lilv_instance_get_descriptor(instance),
                                             lilv_instance_get_handle(instance), GetParam(), input);
    lilv_instance_free(instance);
    EXPECT_TRUE(bitIdentical(lv2, renderVst3(GetParam(), input)));
}

INSTANTIATE_TEST_SUITE_P(Cases, LilvRenderTest, ::testing::ValuesIn(kRenderCases), renderCaseName);

}  // namespace
}  // namespace vtlv2
