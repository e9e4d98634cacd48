// The CLAP file as a host scans and opens it: the entry and each plug-in's
// descriptor, then per plug-in its audio ports, parameters with their texts,
// latency and tail while active at a rate, and the saved state of a fresh
// instance.
#include <vector>

#include "clap.h"
#include "clap_module.h"
#include "clap_streams.h"
#include "clap_test_host.h"
#include "plugin_report.h"
#include "report_text.h"
#include "state_report.h"

namespace vtinfo {

namespace {

// Null prints as the bare word none, without passing through inQuotes. Descriptor strings and port
// types are plain C pointers that may be null, so they come through here.
std::string textOf(const char* value) { return value ? inQuotes(value) : "none"; }

// The plug-in returns an untyped pointer and the cast checks nothing, so Extension must be the
// type that belongs to id. Null means the plug-in does not offer the extension, and callers test
// for it. CLAP permits this call only once init has been called.
template <class Extension>
const Extension* extension(const clap_plugin* plugin, const char* id) {
    return static_cast<const Extension*>(plugin->get_extension(plugin, id));
}

std::string versionOf(const clap_version& version) {
    return std::to_string(version.major) + "." + std::to_string(version.minor) + "." +
           std::to_string(version.revision);
}

// Needs only the descriptor from the factory, so these lines appear even when creating or
// initializing the instance fails afterwards.
void reportDescriptor(std::ostream& out, uint32_t index, const clap_plugin_descriptor& d) {
    out << "plugin index=" << index << " id=" << textOf(d.id) << " name=" << textOf(d.name)
        << " vendor=" << textOf(d.vendor) << " version=" << textOf(d.version)
        << " clap=" << versionOf(d.clap_version) << "\n";
    out << "  description text=" << textOf(d.description) << "\n";
    out << "  urls url=" << textOf(d.url) << " manual=" << textOf(d.manual_url)
        << " support=" << textOf(d.support_url) << "\n";
    std::string features;
    // The list ends with a null pointer, and the array pointer itself may be null, so both are
    // tested, the outer one first. Two features a and b give "a" "b", with the space added only
    // from the second on.
    for (const char* const* feature = d.features; feature && *feature; ++feature)
        features += (features.empty() ? "" : " ") + inQuotes(*feature);
    out << "  features " << (features.empty() ? "none" : features) << "\n";
}

// Runs before reportTiming activates the plug-in, since CLAP wants audio ports scanned while it is
// inactive. Without the extension it returns early and writes no channels line.
void reportPorts(std::ostream& out, const clap_plugin* plugin) {
    const auto* ports = extension<clap_plugin_audio_ports>(plugin, CLAP_EXT_AUDIO_PORTS);
    if (!ports) {
        out << "  audio-ports none\n";
        return;
    }
    // Index 0 sums the inputs and index 1 the outputs. A stereo and a mono input port with one
    // stereo output port give in=3 out=2.
    long channels[2] = {0, 0};
    for (const bool input : {true, false}) {
        const char* direction = input ? "in" : "out";
        const uint32_t count = ports->count(plugin, input);
        out << "  ports direction=" << direction << " count=" << count << "\n";
        for (uint32_t i = 0; i < count; ++i) {
            clap_audio_port_info info{};
            // A port that gives no info keeps its index in the report but adds nothing to the
            // channel sums.
            if (!ports->get(plugin, i, input, &info)) {
                out << "  port direction=" << direction << " index=" << i << " info=none\n";
                continue;
            }
            // The name is an array inside info, so its size goes with it, while the port type is a
            // pointer that may be null and so passes through textOf.
            out << "  port direction=" << direction << " index=" << i << " id=" << info.id
                << " name=" << inQuotes(fieldText(info.name, sizeof info.name))
                << " channels=" << info.channel_count << " type=" << textOf(info.port_type) << " flags="
                << flagsText(info.flags,
                             {{CLAP_AUDIO_PORT_IS_MAIN, "main"},
                              {CLAP_AUDIO_PORT_SUPPORTS_64BITS, "supports-64"},
                              {CLAP_AUDIO_PORT_PREFERS_64BITS, "prefers-64"},
                              {CLAP_AUDIO_PORT_REQUIRES_COMMON_SAMPLE_SIZE, "common-sample-size"}})
                << " in-place-pair="
                << (info.in_place_pair == CLAP_INVALID_ID ? std::string("none")
                                                          : std::to_string(info.in_place_pair))
                << "\n";
            channels[input ? 0 : 1] += info.channel_count;
        }
    }
    reportChannels(out, channels[0], channels[1]);
}

// Prints each parameter and returns the id and name of those whose info could be read, which
// reportPluginInstance hands to reportState along with the saved bytes. Without the extension the
// list is empty.
std::vector<NamedId> reportParameters(std::ostream& out, const clap_plugin* plugin) {
    const auto* params = extension<clap_plugin_params>(plugin, CLAP_EXT_PARAMS);
    std::vector<NamedId> names;
    if (!params) {
        out << "  parameters none\n";
        return names;
    }
    const uint32_t count = params->count(plugin);
    out << "  parameters count=" << count << "\n";
    for (uint32_t i = 0; i < count; ++i) {
        clap_param_info info{};
        if (!params->get_info(plugin, i, &info)) {
            out << "  parameter index=" << i << " info=none\n";
            continue;
        }
        const std::string name = fieldText(info.name, sizeof info.name);
        // Noted before the value is read, so a parameter whose get_value fails is still in the
        // returned list.
        names.push_back({info.id, name});
        double current = 0;
        // Asked apart from the default, so the report shows both what the plug-in declares and
        // what a fresh instance holds. On failure the line says none rather than the 0 that
        // current starts with.
        const bool hasValue = params->get_value(plugin, info.id, &current);
        out << "  parameter index=" << i << " id=" << hex32(info.id) << " name=" << inQuotes(name)
            << " module=" << inQuotes(fieldText(info.module, sizeof info.module))
            << " min=" << number(info.min_value) << " max=" << number(info.max_value)
            << " default=" << number(info.default_value) << " value=" << (hasValue ? number(current) : "none")
            << " flags="
            << flagsText(info.flags, {{CLAP_PARAM_IS_STEPPED, "stepped"},
                                      {CLAP_PARAM_IS_PERIODIC, "periodic"},
                                      {CLAP_PARAM_IS_HIDDEN, "hidden"},
                                      {CLAP_PARAM_IS_READONLY, "read-only"},
                                      {CLAP_PARAM_IS_BYPASS, "bypass"},
                                      {CLAP_PARAM_IS_AUTOMATABLE, "automatable"},
                                      {CLAP_PARAM_IS_AUTOMATABLE_PER_NOTE_ID, "automatable-per-note-id"},
                                      {CLAP_PARAM_IS_AUTOMATABLE_PER_KEY, "automatable-per-key"},
                                      {CLAP_PARAM_IS_AUTOMATABLE_PER_CHANNEL, "automatable-per-channel"},
                                      {CLAP_PARAM_IS_AUTOMATABLE_PER_PORT, "automatable-per-port"},
                                      {CLAP_PARAM_IS_MODULATABLE, "modulatable"},
                                      {CLAP_PARAM_IS_MODULATABLE_PER_NOTE_ID, "modulatable-per-note-id"},
                                      {CLAP_PARAM_IS_MODULATABLE_PER_KEY, "modulatable-per-key"},
                                      {CLAP_PARAM_IS_MODULATABLE_PER_CHANNEL, "modulatable-per-channel"},
                                      {CLAP_PARAM_IS_MODULATABLE_PER_PORT, "modulatable-per-port"},
                                      {CLAP_PARAM_REQUIRES_PROCESS, "requires-process"},
                                      {CLAP_PARAM_IS_ENUM, "enum"}});
        // A stepped parameter takes the whole numbers of its range.
        const bool stepped = (info.flags & CLAP_PARAM_IS_STEPPED) != 0;
        // Counts the steps between values, not the values: a stepped range of 0 to 3 gives 3 steps
        // and four values. A continuous parameter has 0 steps.
        const int steps = stepped ? static_cast<int>(info.max_value - info.min_value) : 0;
        // The toggle argument is false because the CLAP flags have no on/off switch. A bool is
        // recognized by its range instead: stepped from 0 to 1 gives steps 1 and so "bool", unless
        // the enum flag is set, which kindText tests first.
        const std::string kind =
            kindText((info.flags & CLAP_PARAM_IS_ENUM) != 0, false, steps, info.min_value, info.max_value);
        out << " steps=" << steps << " kind=" << kind << "\n";
        // Both ends are included, so 3 steps give labels 0 to 3. The second bound stops a long
        // list after index 32, which is 33 labels.
        for (int k = 0; hasLabels(kind) && k <= steps && k <= 32; ++k) {
            const double plain = info.min_value + k;
            char shown[CLAP_NAME_SIZE] = {};
            const bool ok = params->value_to_text(plugin, info.id, plain, shown, sizeof shown);
            out << "    label index=" << k << " plain=" << number(plain)
                << " text=" << (ok ? inQuotes(fieldText(shown, sizeof shown)) : "none") << "\n";
        }
        // Converts each point to the plug-in's own plain scale: with a range of -60 to 0, the
        // fraction 0.25 gives -45.
        for (const double fraction : kValuePoints) {
            const double plain = info.min_value + (info.max_value - info.min_value) * fraction;
            char shown[CLAP_NAME_SIZE] = {};
            out << "    value at=" << number(fraction) << " plain=" << number(plain);
            // Without a text there is nothing to read back, so the line ends here with no "back"
            // key.
            if (!params->value_to_text(plugin, info.id, plain, shown, sizeof shown)) {
                out << " text=none\n";
                continue;
            }
            const std::string text = fieldText(shown, sizeof shown);
            out << " text=" << inQuotes(text);
            // Sends the plug-in's own text through its parser, so that comparing back with plain
            // shows what the round trip loses, for example to rounding in the text. A text the
            // plug-in cannot parse gives none.
            double back = 0;
            out << " back="
                << (params->text_to_value(plugin, info.id, text.c_str(), &back) ? number(back) : "none")
                << "\n";
        }
    }
    return names;
}

// Activates the plug-in for just these two queries, because CLAP gives a latency only while a
// plug-in is active. Block sizes from 1 to maxBlock are announced, and no audio is processed.
void reportTiming(std::ostream& out, const clap_plugin* plugin, const ReportOptions& options) {
    const auto* latency = extension<clap_plugin_latency>(plugin, CLAP_EXT_LATENCY);
    const auto* tail = extension<clap_plugin_tail>(plugin, CLAP_EXT_TAIL);
    const bool active = plugin->activate(plugin, options.sampleRate, 1, uint32_t(options.maxBlock));
    // None stands for a missing extension as well as for a failed activation; the active key on
    // the tail line tells which of them applies.
    out << "  latency samples=" << (latency && active ? std::to_string(latency->get(plugin)) : "none")
        << "\n";
    out << "  tail samples=" << (tail && active ? std::to_string(tail->get(plugin)) : "none")
        << " rate=" << number(options.sampleRate) << " active=" << (active ? "yes" : "no") << "\n";
    // Only a successful activate may be paired with deactivate, and CLAP requires the plug-in to
    // be inactive before reportPluginInstance destroys it.
    if (active) plugin->deactivate(plugin);
}

void reportPluginInstance(std::ostream& out, const clap_plugin_factory* factory, const char* id,
                          const ReportOptions& options) {
    // Declared before the plug-in is created, so the host outlives it: the plug-in may call back
    // into the host until destroy returns.
    vtclap::TestHost host;
    const clap_plugin* plugin = factory->create_plugin(factory, host.host(), id);
    if (!plugin) {
        out << "  created=no\n";
        return;
    }
    // A plug-in that fails init still has to be destroyed, and no other call may be made on it
    // first.
    if (!plugin->init(plugin)) {
        out << "  initialized=no\n";
        plugin->destroy(plugin);
        return;
    }
    reportPorts(out, plugin);
    // The names must be gathered before the state is reported, since reportState takes them with
    // the bytes.
    const std::vector<NamedId> names = reportParameters(out, plugin);
    reportTiming(out, plugin, options);
    const auto* state = extension<clap_plugin_state>(plugin, CLAP_EXT_STATE);
    // The state is saved after reportTiming has deactivated the plug-in again, and no parameter
    // has been set by then. A missing extension and a refused save get different lines.
    vtclap::OutputStream saved;
    if (!state)
        out << "  state none\n";
    else if (!state->save(plugin, saved.stream()))
        out << "  state saved=no\n";
    else
        reportState(out, "  ", saved.bytes, names);
    plugin->destroy(plugin);
}

}  // namespace

// Returns 1 only when the module or its factory is unavailable. A single plug-in that cannot be
// created or initialized is noted in its own lines, the loop goes on to the next, and the result
// stays 0.
int reportClap(std::ostream& out, const std::string& file, const ReportOptions& options) {
    vtclap::ClapModule module(file, true);
    out << "format clap\n";
    if (!module.ok()) {
        out << "error " << inQuotes(module.error()) << "\n";
        return 1;
    }
    out << "module file=" << inQuotes(module.path()) << " clap=" << versionOf(module.entry()->clap_version)
        << "\n";
    const clap_plugin_factory* factory = module.factory();
    if (!factory) {
        out << "error " << inQuotes("no plug-in factory") << "\n";
        return 1;
    }
    const uint32_t count = factory->get_plugin_count(factory);
    out << "plugins count=" << count << "\n";
    for (uint32_t i = 0; i < count; ++i) {
        const clap_plugin_descriptor* descriptor = factory->get_plugin_descriptor(factory, i);
        // The id is what create_plugin takes, so an entry without one cannot be opened. It still
        // gets a line, which keeps the indexes matching the count.
        if (!descriptor || !descriptor->id) {
            out << "plugin index=" << i << " descriptor=none\n";
            continue;
        }
        reportDescriptor(out, i, *descriptor);
        reportPluginInstance(out, factory, descriptor->id, options);
    }
    return 0;
}

}  // namespace vtinfo
