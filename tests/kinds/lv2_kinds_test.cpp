// The kinds test build's LV2 bundle as a lilv host finds it (LV2_PATH names
// a folder with it and the LV2 vocabularies), and its module driven through
// the descriptor lilv gives: the stereo audio ports in their port groups,
// one control port per row described as its kind (checked against the table
// and against lv2lint's public port rules), and every row heard in the
// output as the core's rules give it (kinds_reference.h), bit for bit.
#include <gtest/gtest.h>
#include <lilv/lilv.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "kinds_modules.h"
#include "kinds_reference.h"
#include "lilv_helpers.h"
#include "test_signal.h"

namespace vtkinds {
namespace {

#define LV2_CORE "http://lv2plug.in/ns/lv2core#"
#define LV2_UNITS "http://lv2plug.in/ns/extensions/units#"
#define LV2_PPROPS "http://lv2plug.in/ns/ext/port-props#"
#define LV2_PG "http://lv2plug.in/ns/ext/port-groups#"
#define RDF_TYPE "http://www.w3.org/1999/02/22-rdf-syntax-ns#type"
#define RDFS_LABEL "http://www.w3.org/2000/01/rdf-schema#label"

using vtlilv::Node;
using vtlilv::unitUri;

// The ports as formats/lv2/plugin_metadata.h lays them out: every channel's
// input, every channel's output, then a control per row.
constexpr uint32_t kFirstOutput = kChannels;
constexpr uint32_t kFirstControl = kFirstOutput + kChannels;
constexpr uint32_t controlPort(int row) { return kFirstControl + uint32_t(row); }
constexpr uint32_t kPortCount = controlPort(kRowCount);

// The bypass row's port's name (plugin_metadata.h's, read by the build).
constexpr const char* kEnabledName = VT_KINDS_LV2_ENABLED_NAME;

bool isBypass(const parameterDef& row) { return (row.flags & parameterIsBypass) != 0; }
bool isReadOnly(const parameterDef& row) { return (row.flags & parameterIsReadOnly) != 0; }

// The port value that stands for a row's plain value: the bypass row's port
// is lv2:enabled, 1 while the plug-in processes, the row inverted.
float portOfRow(const parameterDef& row, double plain) { return float(isBypass(row) ? 1.0 - plain : plain); }

class KindsLv2 : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        world = vtlilv::loadedWorld(kLv2Uri, &plugin);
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
    static Node uri(const std::string& text) { return Node(lilv_new_uri(world, text.c_str())); }
    static const LilvPort* port(uint32_t index) { return lilv_plugin_get_port_by_index(plugin, index); }
    static bool has(const LilvPort* p, const char* property) {
        return lilv_port_has_property(plugin, p, uri(property).node);
    }
    static bool is(const LilvPort* p, const char* cls) { return lilv_port_is_a(plugin, p, uri(cls).node); }
    // The values of a port's property, as URIs or literals.
    static std::vector<std::string> values(const LilvPort* p, const char* property) {
        LilvNodes* nodes = lilv_port_get_value(plugin, p, uri(property).node);
        std::vector<std::string> found;
        LILV_FOREACH (nodes, i, nodes)
            found.push_back(lilv_node_as_string(lilv_nodes_get(nodes, i)));
        lilv_nodes_free(nodes);
        return found;
    }
    static std::vector<std::string> subjectValues(const LilvNode* subject, const char* property) {
        LilvNodes* nodes = lilv_world_find_nodes(world, subject, uri(property).node, nullptr);
        std::vector<std::string> found;
        LILV_FOREACH (nodes, i, nodes)
            found.push_back(lilv_node_as_string(lilv_nodes_get(nodes, i)));
        lilv_nodes_free(nodes);
        std::sort(found.begin(), found.end());
        return found;
    }
    // A port's default, minimum and maximum, each null where it has none.
    struct Range {
        explicit Range(const LilvPort* p) { lilv_port_get_range(plugin, p, &def, &min, &max); }
        ~Range() {
            lilv_node_free(def);
            lilv_node_free(min);
            lilv_node_free(max);
        }
        Range(const Range&) = delete;
        Range& operator=(const Range&) = delete;
        LilvNode *def = nullptr, *min = nullptr, *max = nullptr;
    };

    static LilvWorld* world;
    static const LilvPlugin* plugin;
};
LilvWorld* KindsLv2::world = nullptr;
const LilvPlugin* KindsLv2::plugin = nullptr;

// Stereo: two audio inputs and two outputs before the controls, each
// direction a stereo group (left, then right) that the plug-in names as its
// main input or output; the output group's source is the input group.
TEST_F(KindsLv2, AudioPortsOfEachChannelInStereoGroups) {
    ASSERT_EQ(kChannels, 2) << "the kinds build is stereo";
    EXPECT_TRUE(lilv_plugin_verify(plugin));
    ASSERT_EQ(lilv_plugin_get_num_ports(plugin), kPortCount);
    Node audio = uri(LV2_CORE "AudioPort");
    EXPECT_EQ(lilv_plugin_get_num_ports_of_class(plugin, audio.node, uri(LV2_CORE "InputPort").node, nullptr),
              uint32_t(kChannels));
    EXPECT_EQ(lilv_plugin_get_num_ports_of_class(plugin, audio.node, uri(LV2_CORE "OutputPort").node, nullptr),
              uint32_t(kChannels));
    const char* sides[] = {LV2_PG "left", LV2_PG "right"};
    std::string groups[2];
    for (int output = 0; output < 2; ++output) {
        const char* property = output ? LV2_PG "mainOutput" : LV2_PG "mainInput";
        LilvNodes* main = lilv_plugin_get_value(plugin, uri(property).node);
        ASSERT_EQ(lilv_nodes_size(main), 1u) << property;
        groups[output] = lilv_node_as_uri(lilv_nodes_get_first(main));
        lilv_nodes_free(main);
        for (int c = 0; c < kChannels; ++c) {
            SCOPED_TRACE((output ? "output " : "input ") + std::to_string(c));
            const LilvPort* p = port((output ? kFirstOutput : 0) + uint32_t(c));
            ASSERT_NE(p, nullptr);
            EXPECT_TRUE(is(p, LV2_CORE "AudioPort"));
            EXPECT_TRUE(is(p, output ? LV2_CORE "OutputPort" : LV2_CORE "InputPort"));
            EXPECT_EQ(values(p, LV2_PG "group"), std::vector<std::string>{groups[output]});
            EXPECT_EQ(values(p, LV2_CORE "designation"), std::vector<std::string>{sides[c]});
        }
        Node group = uri(groups[output]);
        EXPECT_EQ(subjectValues(group.node, RDF_TYPE),
                  (std::vector<std::string>{output ? LV2_PG "OutputGroup" : LV2_PG "InputGroup",
                                            LV2_PG "StereoGroup"}));
        EXPECT_EQ(subjectValues(group.node, LV2_CORE "symbol").size(), 1u) << "a group has one symbol";
        EXPECT_EQ(subjectValues(group.node, RDFS_LABEL).size(), 1u);
    }
    EXPECT_NE(groups[0], groups[1]);
    Node output = uri(groups[1]);
    EXPECT_EQ(subjectValues(output.node, LV2_PG "source"), std::vector<std::string>{groups[0]});
}

// Each row's port as its kind is written in LV2, and nothing more: its
// symbol, name, direction, range and default, its port properties, its
// designation, its steps, scale points and unit, against the table.
TEST_F(KindsLv2, EachRowsPortDescribesItsKind) {
    for (int i = 0; i < kRowCount; ++i) {
        const parameterDef& row = kRows[i];
        SCOPED_TRACE(row.symbol);
        const LilvPort* p = port(controlPort(i));
        ASSERT_NE(p, nullptr);
        EXPECT_STREQ(lilv_node_as_string(lilv_port_get_symbol(plugin, p)), row.symbol);
        Node name(lilv_port_get_name(plugin, p));
        EXPECT_STREQ(lilv_node_as_string(name.node), isBypass(row) ? kEnabledName : row.name);
        EXPECT_TRUE(is(p, LV2_CORE "ControlPort"));
        EXPECT_TRUE(is(p, isReadOnly(row) ? LV2_CORE "OutputPort" : LV2_CORE "InputPort"));

        std::vector<std::string> properties;
        if (row.type == parameterType::integer || row.type == parameterType::enumeration)
            properties.push_back(LV2_CORE "integer");
        if (row.type == parameterType::enumeration) properties.push_back(LV2_CORE "enumeration");
        if (row.type == parameterType::boolean) properties.push_back(LV2_CORE "toggled");
        if (row.mapping == parameterMapping::logarithmic) properties.push_back(LV2_PPROPS "logarithmic");
        if (row.flags & parameterIsHidden) properties.push_back(LV2_PPROPS "notOnGUI");
        std::sort(properties.begin(), properties.end());
        std::vector<std::string> found = values(p, LV2_CORE "portProperty");
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, properties);
        EXPECT_EQ(values(p, LV2_CORE "designation"),
                  isBypass(row) ? std::vector<std::string>{LV2_CORE "enabled"} : std::vector<std::string>{});

        Range range(p);
        ASSERT_TRUE(range.def && range.min && range.max);
        EXPECT_EQ(lilv_node_as_float(range.min), float(row.minimum));
        EXPECT_EQ(lilv_node_as_float(range.max), float(row.maximum));
        EXPECT_EQ(lilv_node_as_float(range.def), portOfRow(row, row.defaultValue));

        const int steps = parameterStepCount(row);
        EXPECT_EQ(values(p, LV2_PPROPS "rangeSteps"),
                  row.type == parameterType::floating && steps > 0 ? std::vector<std::string>{std::to_string(steps + 1)}
                                                                   : std::vector<std::string>{});
        LilvScalePoints* points = lilv_port_get_scale_points(plugin, p);
        std::vector<std::pair<std::string, float>> shown;
        LILV_FOREACH (scale_points, k, points) {
            const LilvScalePoint* point = lilv_scale_points_get(points, k);
            shown.emplace_back(lilv_node_as_string(lilv_scale_point_get_label(point)),
                               lilv_node_as_float(lilv_scale_point_get_value(point)));
        }
        lilv_scale_points_free(points);
        std::sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
        std::vector<std::pair<std::string, float>> labels;
        if (row.type == parameterType::enumeration)
            for (int k = 0; k < row.labelCount; ++k) labels.emplace_back(parameterLabel(row, k), float(k));
        EXPECT_EQ(shown, labels);

        const std::string unit = row.unit;
        EXPECT_EQ(values(p, LV2_UNITS "unit"),
                  unit.empty() ? std::vector<std::string>{} : std::vector<std::string>{unitUri(unit)});
    }
}

// lv2lint's port checks, on every control port whatever row it carries: an
// input has a default, a minimum and a maximum, minimum below maximum, the
// default in range; a toggled port runs 0..1; an integer port's numbers are
// whole, written as integers; an enumeration's scale points lie in range and
// name every whole number from minimum to maximum; a logarithmic range lies
// above 0; lv2:enabled designates a toggled input; units are the units
// vocabulary's.
TEST_F(KindsLv2, ControlPortsKeepLv2lintsPortRules) {
    for (uint32_t index = kFirstControl; index < kPortCount; ++index) {
        const LilvPort* p = port(index);
        ASSERT_NE(p, nullptr);
        SCOPED_TRACE(lilv_node_as_string(lilv_port_get_symbol(plugin, p)));
        ASSERT_TRUE(is(p, LV2_CORE "ControlPort"));
        Range range(p);
        const bool input = is(p, LV2_CORE "InputPort");
        if (input) {
            ASSERT_TRUE(range.def && range.min && range.max) << "a control input needs default, minimum, maximum";
        }
        if (!(range.min && range.max)) continue;
        const float min = lilv_node_as_float(range.min), max = lilv_node_as_float(range.max);
        EXPECT_LT(min, max);
        const float def = range.def ? lilv_node_as_float(range.def) : min;
        EXPECT_GE(def, min);
        EXPECT_LE(def, max);
        if (has(p, LV2_CORE "toggled")) {
            EXPECT_EQ(min, 0.0f);
            EXPECT_EQ(max, 1.0f);
            EXPECT_TRUE(def == 0.0f || def == 1.0f);
        }
        if (has(p, LV2_CORE "integer") || has(p, LV2_CORE "toggled")) {
            for (LilvNode* n : {range.def, range.min, range.max})
                if (n) {
                    EXPECT_TRUE(lilv_node_is_int(n)) << lilv_node_as_string(n) << " is not an integer literal";
                }
        }
        if (has(p, LV2_CORE "enumeration")) {
            LilvScalePoints* points = lilv_port_get_scale_points(plugin, p);
            std::vector<float> at;
            LILV_FOREACH (scale_points, k, points)
                at.push_back(lilv_node_as_float(lilv_scale_point_get_value(lilv_scale_points_get(points, k))));
            lilv_scale_points_free(points);
            std::sort(at.begin(), at.end());
            std::vector<float> whole;
            for (float v = min; v <= max; v += 1.0f) whole.push_back(v);
            EXPECT_EQ(at, whole) << "one scale point per value from minimum to maximum";
        }
        if (has(p, LV2_PPROPS "logarithmic")) {
            EXPECT_GT(min, 0.0f);
        }
        for (const std::string& designation : values(p, LV2_CORE "designation")) {
            EXPECT_EQ(designation, LV2_CORE "enabled") << "the one designation a control port here has";
            EXPECT_TRUE(input && has(p, LV2_CORE "toggled"));
        }
        for (const std::string& unit : values(p, LV2_UNITS "unit"))
            EXPECT_EQ(unit.rfind(LV2_UNITS, 0), 0u) << unit;
    }
    // The one lv2:enabled port, found as hosts find it.
    Node enabled = uri(LV2_CORE "enabled");
    const LilvPort* designated =
        lilv_plugin_get_port_by_designation(plugin, uri(LV2_CORE "InputPort").node, enabled.node);
    ASSERT_NE(designated, nullptr);
    EXPECT_EQ(lilv_port_get_index(plugin, designated), controlPort(kBypass));
}

// -- the module through the descriptor lilv gives --------------------------

constexpr double kRate = 48000.0;
constexpr size_t kFrames = 256;

// The two test signals, one per channel, apart in seed and level.
Channels stereoSignal() {
    Channels x{vthost::testSignal(kFrames, 1), vthost::testSignal(kFrames, 2)};
    for (float& v : x[1]) v *= 0.5f;
    return x;
}

// One instance with every port connected to buffers of its own: the control
// ports at the rows' defaults as LV2 writes them, the outputs filled with 7
// so that what run wrote shows.
class Lv2Instance {
  public:
    Lv2Instance(const LilvPlugin* plugin, double rate) : instance(lilv_plugin_instantiate(plugin, rate, nullptr)) {
        for (int i = 0; i < kRowCount; ++i) controls[size_t(i)] = portOfRow(kRows[i], kRows[i].defaultValue);
    }
    ~Lv2Instance() {
        if (instance) lilv_instance_free(instance);
    }
    Lv2Instance(const Lv2Instance&) = delete;
    Lv2Instance& operator=(const Lv2Instance&) = delete;

    // Connects every control port, and the audio ports to x and to the
    // outputs (in place: the outputs are x's buffers).
    void connect(Channels& x, bool inPlace = false) {
        out.assign(size_t(kChannels), std::vector<float>(x[0].size(), 7.0f));
        for (uint32_t c = 0; c < uint32_t(kChannels); ++c) {
            lilv_instance_connect_port(instance, c, x[c].data());
            lilv_instance_connect_port(instance, kFirstOutput + c, inPlace ? x[c].data() : out[c].data());
        }
        for (int i = 0; i < kRowCount; ++i) lilv_instance_connect_port(instance, controlPort(i), &controls[size_t(i)]);
    }
    // One block of x from silence with the control ports as they are.
    Channels run(Channels x, bool inPlace = false) {
        connect(x, inPlace);
        lilv_instance_activate(instance);
        lilv_instance_run(instance, uint32_t(x[0].size()));
        lilv_instance_deactivate(instance);
        return inPlace ? x : out;
    }
    float& control(int row) { return controls[size_t(row)]; }

    LilvInstance* instance;
    float controls[kRowCount];
    Channels out;
};

float peakOf(const Channels& y) {
    float peak = 0.0f;
    for (const auto& channel : y)
        for (float v : channel) peak = std::max(peak, std::fabs(v));
    return std::min(peak, float(kRows[kPeak].maximum));
}

TEST_F(KindsLv2, TheDescriptorIsThePlugins) {
    Lv2Instance instance(plugin, kRate);
    ASSERT_NE(instance.instance, nullptr);
    EXPECT_STREQ(lilv_instance_get_descriptor(instance.instance)->URI, kLv2Uri);
}

// Each kind of row the host writes, set on its port between two runs, heard
// in the next block (core_behaviour_test.cpp runs the rows' own cases through
// the same ports); values off a row's grid or outside its range as the
// table's rule for host values applies them (snapped to the nearest step,
// clamped, a NaN the minimum); the bypass port inverted, and a switch on
// above 0 as LV2 reads lv2:toggled.
TEST_F(KindsLv2, AValueOfEachRowsPortIsHeard) {
    struct Case {
        const char* what;
        int row;
        float port;
        Settings settings;
    };
    auto with = [](auto change) {
        Settings s;
        change(s);
        return s;
    };
    const Case cases[] = {
        {"cutoff 200 Hz", kCutoff, 200.0f, with([](Settings& s) { s.cutoff = 200.0f; })},
        {"cutoff above its range", kCutoff, 1e6f, with([](Settings& s) { s.cutoff = 20000.0f; })},
        {"cutoff NaN", kCutoff, std::nanf(""), with([](Settings& s) { s.cutoff = 20.0f; })},
        {"offset 2.6 to 3", kOffset, 2.6f, with([](Settings& s) { s.offset = 3; })},
        {"routing Swap", kRouting, 1.0f, with([](Settings& s) { s.routing = kSwap; })},
        {"routing Mono", kRouting, 2.0f, with([](Settings& s) { s.routing = kMono; })},
        {"routing 1.4 to Swap", kRouting, 1.4f, with([](Settings& s) { s.routing = kSwap; })},
        {"routing past the last label", kRouting, 9.0f, with([](Settings& s) { s.routing = kMono; })},
        {"Enabled off: bypassed", kBypass, 0.0f, with([](Settings& s) { s.bypass = true; })},
        {"Enabled 0.25: on, as LV2 reads a toggle", kBypass, 0.25f, Settings{}},
        {"Enabled -1: off", kBypass, -1.0f, with([](Settings& s) { s.bypass = true; })},
        {"trim +3.5 dB (hidden)", kTrim, 3.5f, with([](Settings& s) { s.trimDb = 3.5f; })},
    };
    const Channels x = stereoSignal();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Lv2Instance instance(plugin, kRate);
        ASSERT_NE(instance.instance, nullptr);
        instance.control(c.row) = c.port;
        const Channels want = reference(c.settings, x, float(kRate));
        if (c.row != kBypass || c.settings.bypass) {
            ASSERT_NE(want, reference(Settings{}, x, float(kRate))) << "a case the defaults would pass";
        }
        EXPECT_EQ(instance.run(x), want);
    }
}

// The read-only row is an output port: run writes the core's value into it
// (the block's peak), whatever the host left there, and never reads it.
TEST_F(KindsLv2, TheReadOnlyPortIsWrittenEveryRun) {
    ASSERT_TRUE(isReadOnly(kRows[kPeak]));
    Lv2Instance instance(plugin, kRate);
    ASSERT_NE(instance.instance, nullptr);
    Channels x = stereoSignal();
    instance.control(kPeak) = 1.5f;
    const Channels y = instance.run(x);
    EXPECT_EQ(y, reference(Settings{}, x, float(kRate))) << "a value the host writes to the output port is not heard";
    EXPECT_GT(peakOf(y), 0.0f);
    EXPECT_EQ(instance.control(kPeak), peakOf(y));

    Channels silence(size_t(kChannels), std::vector<float>(kFrames, 0.0f));
    instance.control(kPeak) = -1.0f;
    lilv_instance_activate(instance.instance);
    instance.connect(silence);
    lilv_instance_run(instance.instance, kFrames);
    EXPECT_EQ(instance.control(kPeak), 0.0f) << "after a reset, a silent block's peak";
}

// Under Normal routing a channel's output comes from its own input alone:
// a signal on one input reaches only its own output, in separate buffers and
// in place.
TEST_F(KindsLv2, TheStereoChannelsAreIndependent) {
    const std::vector<float> signal = vthost::testSignal(kFrames, 3);
    const std::vector<float> silent(kFrames, 0.0f);
    for (bool inPlace : {false, true}) {
        for (int c = 0; c < kChannels; ++c) {
            SCOPED_TRACE(std::string(inPlace ? "in place, " : "") + "signal on channel " + std::to_string(c));
            Channels x(size_t(kChannels), silent);
            x[size_t(c)] = signal;
            Lv2Instance instance(plugin, kRate);
            ASSERT_NE(instance.instance, nullptr);
            const Channels y = instance.run(x, inPlace);
            const Channels mono = reference(Settings{}, Channels{signal}, float(kRate));
            for (int k = 0; k < kChannels; ++k)
                EXPECT_EQ(y[size_t(k)], k == c ? mono[0] : silent) << "output " << k;
        }
    }
}

// Ports the host never connected (or connected to null) are not touched: an
// audio port missing leaves the effect still and the connected outputs
// silent; a control port missing leaves its row at its default; a missing
// output control is not written; indices past the last port are ignored.
TEST_F(KindsLv2, UnconnectedPortsAreLeftAlone) {
    const Channels x = stereoSignal();
    for (uint32_t missing = 0; missing < uint32_t(2 * kChannels); ++missing) {
        SCOPED_TRACE("audio port " + std::to_string(missing) + " not connected");
        Lv2Instance instance(plugin, kRate);
        ASSERT_NE(instance.instance, nullptr);
        Channels in = x;
        instance.connect(in);
        lilv_instance_connect_port(instance.instance, missing, nullptr);
        instance.control(kPeak) = -1.0f;
        lilv_instance_activate(instance.instance);
        lilv_instance_run(instance.instance, kFrames);
        EXPECT_EQ(in, x) << "the inputs are only read";
        for (uint32_t c = 0; c < uint32_t(kChannels); ++c)
            EXPECT_EQ(instance.out[c], std::vector<float>(kFrames, kFirstOutput + c == missing ? 7.0f : 0.0f))
                << "output " << c;
        EXPECT_EQ(instance.control(kPeak), 0.0f) << "the effect did not run";
    }
    {
        SCOPED_TRACE("no control port connected, and stray indices");
        Lv2Instance instance(plugin, kRate);
        ASSERT_NE(instance.instance, nullptr);
        Channels in = x;
        instance.connect(in);
        float stray = 3.0f;
        for (int i = 0; i < kRowCount; ++i) lilv_instance_connect_port(instance.instance, controlPort(i), nullptr);
        for (uint32_t index : {kPortCount, kPortCount + 1, 99u, std::numeric_limits<uint32_t>::max()})
            lilv_instance_connect_port(instance.instance, index, &stray);
        lilv_instance_activate(instance.instance);
        lilv_instance_run(instance.instance, kFrames);
        EXPECT_EQ(stray, 3.0f);
        EXPECT_EQ(instance.out, reference(Settings{}, x, float(kRate))) << "every row at its default";
    }
}

}  // namespace
}  // namespace vtkinds
