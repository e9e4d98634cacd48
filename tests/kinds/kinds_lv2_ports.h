// The kinds build's LV2 plug-in as its tests meet it: found by lilv in the
// world LV2_PATH names (the bundle and the LV2 vocabularies), its port
// layout (every channel's input, every channel's output, then a control per
// row, as formats/lv2/plugin_metadata.h lays them out) and the values of a
// row's port as LV2 defines them.
#ifndef VT_TEST_KINDS_LV2_PORTS_H
#define VT_TEST_KINDS_LV2_PORTS_H

#include <lilv/lilv.h>

#include "kinds_modules.h"
#include "kinds_table.h"

namespace vtkinds {

constexpr uint32_t kFirstInput = 0;
constexpr uint32_t kFirstOutput = kFirstInput + kChannels;
constexpr uint32_t kFirstControl = kFirstOutput + kChannels;
constexpr uint32_t controlPort(int row) { return kFirstControl + uint32_t(row); }
constexpr uint32_t kPortCount = controlPort(kRowCount);

// The bypass row's port's name (plugin_metadata.h's, read by the build).
constexpr const char* kEnabledName = VT_KINDS_LV2_ENABLED_NAME;

inline bool isBypass(const parameterDef& row) { return (row.flags & parameterIsBypass) != 0; }
inline bool isReadOnly(const parameterDef& row) { return (row.flags & parameterIsReadOnly) != 0; }

// The port value that stands for a row's plain value: the bypass row's port
// is lv2:enabled, 1 while the plug-in processes, the row inverted.
inline float portOfRow(const parameterDef& row, double plain) {
    return float(isBypass(row) ? 1.0 - plain : plain);
}

// The row's value the core is given for a port value: a switch's port is
// lv2:toggled, on above 0 and off otherwise (LV2's reading), the bypass's
// inverted; every other row's through the table's rule for host values.
inline double rowOfPort(const parameterDef& row, float port) {
    if (row.type != parameterType::boolean) return parameterPlainFromHostValue(row, port);
    return (port > 0.0f) != isBypass(row) ? 1.0 : 0.0;
}

#define VT_LV2_CORE "http://lv2plug.in/ns/lv2core#"

// The world LV2_PATH names, loaded once, and the plug-in in it (or null).
struct KindsLv2World {
    KindsLv2World() : world(lilv_world_new()) {
        lilv_world_load_all(world);
        LilvNode* uri = lilv_new_uri(world, kLv2Uri);
        plugin = lilv_plugins_get_by_uri(lilv_world_get_all_plugins(world), uri);
        lilv_node_free(uri);
    }
    ~KindsLv2World() { lilv_world_free(world); }
    KindsLv2World(const KindsLv2World&) = delete;
    KindsLv2World& operator=(const KindsLv2World&) = delete;

    // Whether the port is of the class (a URI).
    bool portIs(uint32_t index, const char* cls) const {
        LilvNode* node = lilv_new_uri(world, cls);
        const bool is = lilv_port_is_a(plugin, lilv_plugin_get_port_by_index(plugin, index), node);
        lilv_node_free(node);
        return is;
    }
    // The number of ports of both classes.
    uint32_t portsOf(const char* cls, const char* direction) const {
        LilvNode* a = lilv_new_uri(world, cls);
        LilvNode* b = lilv_new_uri(world, direction);
        const uint32_t n = lilv_plugin_get_num_ports_of_class(plugin, a, b, nullptr);
        lilv_node_free(a);
        lilv_node_free(b);
        return n;
    }

    LilvWorld* world;
    const LilvPlugin* plugin = nullptr;
};

inline const KindsLv2World& kindsLv2() {
    static const KindsLv2World loaded;
    return loaded;
}

}  // namespace vtkinds

#endif
