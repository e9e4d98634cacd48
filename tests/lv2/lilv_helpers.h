// What the lilv tests share: a world loaded from LV2_PATH with the plug-in
// under test in it, an owned node, and the LV2 units vocabulary's URI of a
// table unit as the .ttl writer names it (cmake/lv2_bundle_files.cmake).
#ifndef VT_TEST_LILV_HELPERS_H
#define VT_TEST_LILV_HELPERS_H

#include <lilv/lilv.h>

#include <string>

namespace vtlilv {

// An owned node, freed at the end of its scope.
struct Node {
    explicit Node(LilvNode* n) : node(n) {}
    ~Node() { lilv_node_free(node); }
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    std::string uri() const { return node && lilv_node_is_uri(node) ? lilv_node_as_uri(node) : ""; }
    std::string text() const { return node ? lilv_node_as_string(node) : ""; }
    LilvNode* node;
};

// A new world with every bundle of LV2_PATH loaded, and its plug-in of the
// URI (null when there is none); the caller frees the world.
inline LilvWorld* loadedWorld(const char* pluginUri, const LilvPlugin** plugin) {
    LilvWorld* world = lilv_world_new();
    lilv_world_load_all(world);
    LilvNode* uri = lilv_new_uri(world, pluginUri);
    *plugin = lilv_plugins_get_by_uri(lilv_world_get_all_plugins(world), uri);
    lilv_node_free(uri);
    return world;
}

inline std::string unitUri(const std::string& unit) {
    const std::string units = "http://lv2plug.in/ns/extensions/units#";
    const struct {
        const char* row;
        const char* lv2;
    } names[] = {{"%", "pc"}, {"Hz", "hz"}, {"dB", "db"}};
    for (const auto& n : names)
        if (unit == n.row) return units + n.lv2;
    return units + unit;
}

}  // namespace vtlilv

#endif
