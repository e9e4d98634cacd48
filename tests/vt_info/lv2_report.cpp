// The LV2 bundle as a host finds it through lilv: the given bundle alone
// (not whatever else is installed, so that a built bundle is never mixed
// up with an installed one of the same URI), with the LV2 vocabularies it
// speaks in, then per plug-in its URI, name and class, its ports with
// ranges and units, its latency port, and what a host saves of a fresh
// instance.
#include <lilv/lilv.h>
#include <lv2/core/lv2.h>
#include <lv2/port-props/port-props.h>
#include <lv2/state/state.h>
#include <lv2/units/units.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <vector>

#include "plugin_report.h"
#include "report_text.h"

namespace vtinfo {

namespace {

// Nodes freed at the end of their scope.
struct NodeFree {
    // For nodes the caller owns, such as those from lilv_new_uri or lilv_port_get_name. Nodes that
    // lilv lends, such as a port's symbol or a plug-in's URI, must stay plain pointers or they
    // would be freed twice. A null result may be wrapped, since unique_ptr then skips this call.
    void operator()(LilvNode* node) const { lilv_node_free(node); }
};
using Node = std::unique_ptr<LilvNode, NodeFree>;
// Frees the collection together with its nodes, so a node taken from it with lilv_nodes_get must
// not be kept longer or freed by itself.
struct NodesFree {
    void operator()(LilvNodes* nodes) const { lilv_nodes_free(nodes); }
};
using Nodes = std::unique_ptr<LilvNodes, NodesFree>;

// A missing node becomes the empty text. The characters are copied, so the result stays valid
// after the node is freed.
std::string asText(const LilvNode* node) { return node ? lilv_node_as_string(node) : std::string(); }

// The folders LV2 hosts search, where the vocabularies lie: LV2_PATH, or
// the usual places on this system.
std::vector<std::string> searchFolders() {
    // An LV2_PATH with content replaces the usual places altogether; unset and empty are treated
    // alike. Without HOME only the system folders remain.
    std::string list;
    if (const char* path = std::getenv("LV2_PATH")) list = path;
    if (list.empty()) {
        if (const char* home = std::getenv("HOME")) list = std::string(home) + "/.lv2:";
        list += "/usr/lib/lv2:/usr/local/lib/lv2:/usr/lib64/lv2";
    }
    std::vector<std::string> folders;
    size_t start = 0;
    // Cuts at each colon and drops empty pieces, so "a::b:" gives a and b. The piece after the
    // last colon has no end mark and is added below the loop.
    for (size_t end; (end = list.find(':', start)) != std::string::npos; start = end + 1)
        if (end > start) folders.push_back(list.substr(start, end - start));
    if (start < list.size()) folders.push_back(list.substr(start));
    return folders;
}

// lilv takes a bundle as a file URI that ends in a slash, so the slash is added when it is
// missing.
void loadBundle(LilvWorld* world, std::string folder) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    Node uri(lilv_new_file_uri(world, nullptr, folder.c_str()));
    lilv_world_load_bundle(world, uri.get());
}

// core.lv2 and units.lv2 from the first search folder that has each.
void loadVocabularies(LilvWorld* world) {
    // Each vocabulary is looked up by itself, so the two may come from different folders. The
    // first folder with a manifest wins, which keeps a second copy from being loaded on top. One
    // that is found nowhere is skipped without a message.
    for (const char* vocabulary : {"core.lv2", "units.lv2"}) {
        for (const std::string& folder : searchFolders()) {
            const std::string bundle = folder + "/" + vocabulary;
            if (!std::ifstream(bundle + "/manifest.ttl")) continue;
            loadBundle(world, bundle);
            break;
        }
    }
    // Loading a bundle reads its manifest only. These two calls, which lilv_world_load_all would
    // otherwise cover, bring in the vocabularies' own data and the class tree, from which the unit
    // symbols and class labels come.
    lilv_world_load_specifications(world);
    lilv_world_load_plugin_classes(world);
}

// The URIs that ports are tested against, made once per world and shared by the plug-ins' reports.
// The nodes belong to that world, so this must be destroyed before lilv_world_free.
struct Vocabulary {
    explicit Vocabulary(LilvWorld* world)
        : input(lilv_new_uri(world, LV2_CORE__InputPort)),
          output(lilv_new_uri(world, LV2_CORE__OutputPort)),
          audio(lilv_new_uri(world, LV2_CORE__AudioPort)),
          control(lilv_new_uri(world, LV2_CORE__ControlPort)),
          cv(lilv_new_uri(world, LV2_CORE__CVPort)),
          unit(lilv_new_uri(world, LV2_UNITS__unit)),
          unitSymbol(lilv_new_uri(world, LV2_UNITS__symbol)),
          toggled(lilv_new_uri(world, LV2_CORE__toggled)),
          integer(lilv_new_uri(world, LV2_CORE__integer)),
          enumeration(lilv_new_uri(world, LV2_CORE__enumeration)),
          logarithmic(lilv_new_uri(world, LV2_PORT_PROPS__logarithmic)),
          notOnGui(lilv_new_uri(world, LV2_PORT_PROPS__notOnGUI)),
          reportsLatency(lilv_new_uri(world, LV2_CORE__reportsLatency)),
          designation(lilv_new_uri(world, LV2_CORE__designation)),
          enabled(lilv_new_uri(world, LV2_CORE__enabled)),
          latency(lilv_new_uri(world, LV2_CORE__latency)) {}
    Node input, output, audio, control, cv, unit, unitSymbol;
    Node toggled, integer, enumeration, logarithmic, notOnGui, reportsLatency, designation, enabled, latency;
};

// Decides how reportPorts treats a port: "audio" counts as a channel, "control" may become a
// parameter, and the other two get their port line only.
std::string kindOf(const LilvPlugin* plugin, const LilvPort* port, const Vocabulary& v) {
    if (lilv_port_is_a(plugin, port, v.audio.get())) return "audio";
    if (lilv_port_is_a(plugin, port, v.control.get())) return "control";
    if (lilv_port_is_a(plugin, port, v.cv.get())) return "cv";
    return "other";
}

// Joins the quoted nodes with spaces; an empty list gives the bare word none.
std::string listOf(const LilvNodes* nodes) {
    std::string list;
    LILV_FOREACH(nodes, i, nodes)
    list += (list.empty() ? "" : " ") + inQuotes(asText(lilv_nodes_get(nodes, i)));
    return list.empty() ? "none" : list;
}

// What reportSavedPorts needs of one control input, gathered during the pass over the ports.
struct ControlInput {
    std::string symbol, name;
    float defaultValue;
};

// The unit's symbol from the units vocabulary (units:ms gives "ms"), or
// the empty text when the port names none.
std::string unitOf(LilvWorld* world, const LilvPlugin* plugin, const LilvPort* port, const Vocabulary& v,
                   std::string& uri) {
    // Without a unit, uri is left as the caller set it. reportPorts passes an empty text and
    // prints none if it is still empty.
    Nodes units(lilv_port_get_value(plugin, port, v.unit.get()));
    if (!units || lilv_nodes_size(units.get()) == 0) return "";
    const LilvNode* unit = lilv_nodes_get_first(units.get());
    uri = asText(unit);
    Node symbol(lilv_world_get(world, unit, v.unitSymbol.get(), nullptr));
    // If the vocabulary gives no symbol, the end of the URI serves: one ending in "#ms" gives ms.
    // Without a '#', find_last_of returns npos, adding 1 wraps it to 0, and the whole URI is used.
    return symbol ? asText(symbol.get()) : uri.substr(uri.find_last_of('#') + 1);
}

// Goes through the ports once, writing a line for each and a parameter block for the control ports
// that count as parameters. Returns the control inputs among them, in port order, for the record
// that reportSavedPorts writes.
std::vector<ControlInput> reportPorts(std::ostream& out, LilvWorld* world, const LilvPlugin* plugin,
                                      const Vocabulary& v) {
    const uint32_t count = lilv_plugin_get_num_ports(plugin);
    out << "  ports count=" << count << "\n";
    std::vector<ControlInput> controls;
    long channels[2] = {0, 0};
    for (uint32_t i = 0; i < count; ++i) {
        const LilvPort* port = lilv_plugin_get_port_by_index(plugin, i);
        const bool input = lilv_port_is_a(plugin, port, v.input.get());
        const std::string kind = kindOf(plugin, port, v);
        const std::string symbol = asText(lilv_port_get_symbol(plugin, port));
        Node name(lilv_port_get_name(plugin, port));
        Nodes properties(lilv_port_get_properties(plugin, port));
        out << "  port index=" << i << " symbol=" << inQuotes(symbol)
            << " name=" << inQuotes(asText(name.get())) << " kind=" << kind
            << " direction=" << (input ? "in" : "out") << " properties=" << listOf(properties.get()) << "\n";
        // An LV2 audio port carries a single channel, so counting ports counts channels: a stereo
        // effect has two audio inputs and gives in=2.
        if (kind == "audio") ++channels[input ? 0 : 1];
        const auto has = [&](const Node& property) { return lilv_port_has_property(plugin, port, property.get()); };
        // The designation marks a port's role, such as enabled or latency. The result may be null,
        // which the lambda below tests before searching it.
        Nodes designations(lilv_port_get_value(plugin, port, v.designation.get()));
        const auto designated = [&](const Node& what) {
            return designations && lilv_nodes_contains(designations.get(), what.get());
        };
        // A control output the host reads (a meter) is a parameter too; a
        // latency report is not.
        if (kind != "control" || has(v.reportsLatency) || designated(v.latency)) continue;
        // lilv sets each of these to a new node, or to null if the port does not state that value.
        // The three Node objects take ownership, and the plain pointers stay in use below to tell
        // a stated value from a filled-in one.
        LilvNode *def = nullptr, *min = nullptr, *max = nullptr;
        lilv_port_get_range(plugin, port, &def, &min, &max);
        Node defNode(def), minNode(min), maxNode(max);
        std::string unitUri;
        const std::string unit = unitOf(world, plugin, port, v, unitUri);
        // Missing limits are taken as 0 and 1 and a missing default as the minimum, so the later
        // sums have numbers to work with. The parameter line still prints none for them: a port
        // with no range shows min=none max=none, yet its value points run from 0 to 1.
        const float low = min ? lilv_node_as_float(min) : 0.0f;
        const float high = max ? lilv_node_as_float(max) : 1.0f;
        const float start = def ? lilv_node_as_float(def) : low;
        // Only inputs belong to what a host saves; a meter is reported as a parameter but not
        // recorded.
        if (input) controls.push_back({symbol, asText(name.get()), start});
        // Any of the three properties limits the port to whole numbers. An integer port from 0 to
        // 10 has 10 steps and becomes "int"; a toggled one is "bool" whatever its steps, unless it
        // is also an enumeration.
        const bool whole = has(v.integer) || has(v.enumeration) || has(v.toggled);
        const int steps = whole ? static_cast<int>(high - low) : 0;
        const std::string kindName = kindText(has(v.enumeration), has(v.toggled), steps, low, high);
        std::string flags;
        // Each pair holds a condition and its word, and the words that apply are joined with '|':
        // a logarithmic output gives "read-only|logarithmic".
        for (const auto& [set, flag] : {std::pair<bool, const char*>{!input, "read-only"},
                                        {designated(v.enabled), "enabled"},
                                        {has(v.notOnGui), "not-on-gui"},
                                        {has(v.logarithmic), "logarithmic"}})
            if (set) flags += (flags.empty() ? "" : "|") + std::string(flag);
        out << "  parameter port=" << i << " symbol=" << inQuotes(symbol)
            << " name=" << inQuotes(asText(name.get())) << " unit=" << inQuotes(unit)
            << " unit-uri=" << (unitUri.empty() ? "none" : inQuotes(unitUri))
            << " min=" << (min ? number(low) : "none") << " max=" << (max ? number(high) : "none")
            << " default=" << (def ? number(start) : "none") << " steps=" << steps
            << " flags=" << (flags.empty() ? "none" : flags) << " kind=" << kindName << "\n";
        // The labels are the port's scale points, in the order of their values.
        LilvScalePoints* points = lilv_port_get_scale_points(plugin, port);
        // Copies of the values and texts, because the scale points own their nodes and are freed
        // before the labels are printed.
        std::vector<std::pair<float, std::string>> labels;
        LILV_FOREACH(scale_points, k, points) {
            const LilvScalePoint* point = lilv_scale_points_get(points, k);
            labels.push_back({lilv_node_as_float(lilv_scale_point_get_value(point)),
                              asText(lilv_scale_point_get_label(point))});
        }
        lilv_scale_points_free(points);
        // Pairs compare by value first and by text for equal values, so the order does not depend
        // on how lilv lists the points.
        std::sort(labels.begin(), labels.end());
        for (size_t k = 0; k < labels.size(); ++k)
            out << "    label index=" << k << " plain=" << number(labels[k].first)
                << " text=" << inQuotes(labels[k].second) << "\n";
        // LV2 gives no text of a value: hosts show the number.
        for (const double fraction : kValuePoints)
            out << "    value at=" << number(fraction)
                << " plain=" << number(static_cast<float>(low + (high - low) * fraction)) << " text=none\n";
    }
    reportChannels(out, channels[0], channels[1]);
    return controls;
}

// Whether a fresh instance offers the state interface; hosts without it
// save the control inputs, which for a fresh instance hold their defaults.
void reportSavedPorts(std::ostream& out, const LilvPlugin* plugin, const std::vector<ControlInput>& controls,
                      const ReportOptions& options) {
    Nodes required(lilv_plugin_get_required_features(plugin));
    out << "  features required=" << listOf(required.get()) << "\n";
    // Stays "unknown" when the plug-in requires features: none are offered here, and an LV2 host
    // must not instantiate a plug-in whose required features it lacks.
    std::string stateInterface = "unknown";
    if (!required || lilv_nodes_size(required.get()) == 0) {
        // The instance exists only to be asked for its extension data. It is never activated or
        // run, and it is freed at once.
        LilvInstance* instance = lilv_plugin_instantiate(plugin, options.sampleRate, nullptr);
        if (instance) {
            stateInterface = lilv_instance_get_extension_data(instance, LV2_STATE__interface) ? "yes" : "no";
            lilv_instance_free(instance);
        } else {
            stateInterface = "not-instantiated";
        }
    }
    out << "  state interface=" << stateInterface << "\n";
    // The values are the defaults from the bundle's description, not read from the instance, so
    // the record is written even if no instance could be made. A port without a default appears
    // with its minimum, or 0 if that is missing too.
    out << "  record form=ports count=" << controls.size() << "\n";
    for (const ControlInput& control : controls)
        out << "  entry symbol=" << inQuotes(control.symbol) << " value=" << number(control.defaultValue)
            << " name=" << inQuotes(control.name) << "\n";
}

void reportOne(std::ostream& out, LilvWorld* world, const LilvPlugin* plugin, const Vocabulary& v,
               const ReportOptions& options) {
    // The name and the author are new nodes and need freeing. The URI, class and library URI used
    // below belong to the plug-in and are not wrapped.
    Node name(lilv_plugin_get_name(plugin));
    const LilvPluginClass* pluginClass = lilv_plugin_get_class(plugin);
    out << "plugin uri=" << inQuotes(asText(lilv_plugin_get_uri(plugin)))
        << " name=" << inQuotes(asText(name.get()))
        << " class=" << inQuotes(pluginClass ? asText(lilv_plugin_class_get_label(pluginClass)) : "")
        << " class-uri=" << inQuotes(pluginClass ? asText(lilv_plugin_class_get_uri(pluginClass)) : "")
        << "\n";
    out << "  binary uri=" << inQuotes(asText(lilv_plugin_get_library_uri(plugin))) << "\n";
    Node author(lilv_plugin_get_author_name(plugin));
    out << "  author name=" << inQuotes(asText(author.get())) << "\n";
    const std::vector<ControlInput> controls = reportPorts(out, world, plugin, v);
    // The port index has a meaning only if the plug-in has a latency port, so that is asked first.
    // Only the port is named: its value would appear only by running the plug-in.
    if (lilv_plugin_has_latency(plugin))
        out << "  latency port=" << lilv_plugin_get_latency_port_index(plugin) << "\n";
    else
        out << "  latency samples=0 port=none\n";
    out << "  tail samples=none\n";  // LV2 has no tail property
    reportSavedPorts(out, plugin, controls, options);
}

}  // namespace

int reportLv2(std::ostream& out, const std::string& bundle, const ReportOptions& options) {
    out << "format lv2\n";
    // Tested before the world is created, so this early return has nothing to free.
    if (!std::ifstream(bundle + "/manifest.ttl")) {
        out << "error " << inQuotes("no manifest.ttl in " + bundle) << "\n";
        return 1;
    }
    LilvWorld* world = lilv_world_new();
    loadBundle(world, bundle);
    loadVocabularies(world);
    int result = 0;
    {
        // The block around this ends the vocabulary's life before lilv_world_free below; its nodes
        // must not outlive the world. The plug-in list belongs to the world and is not freed here.
        const Vocabulary v(world);
        const LilvPlugins* plugins = lilv_world_get_all_plugins(world);
        out << "plugins count=" << lilv_plugins_size(plugins) << "\n";
        // lilv reports no failure for a bundle it could make nothing of, so an empty list is the
        // sign of one. The loop below then has nothing to visit.
        if (lilv_plugins_size(plugins) == 0) {
            out << "error " << inQuotes("the bundle describes no plug-in") << "\n";
            result = 1;
        }
        LILV_FOREACH(plugins, i, plugins)
        reportOne(out, world, lilv_plugins_get(plugins, i), v, options);
    }
    lilv_world_free(world);
    return result;
}

}  // namespace vtinfo
