// The module's one entry point: the descriptor of its one plug-in.
#include <lv2/core/lv2.h>

#include "plugin_instance.h"
#include "plugin_metadata.h"

namespace {

const LV2_Descriptor lv2PluginDescriptor = {
    VT_LV2_PLUGIN_URI, lv2PluginInstantiate, lv2PluginConnectPort, lv2PluginActivate,
    lv2PluginRun,      lv2PluginDeactivate,  lv2PluginCleanup,     lv2PluginExtensionData,
};

}  // namespace

extern "C" {

// No extension: the control port is the whole state, so hosts save and
// restore it as a port value.
const void* lv2PluginExtensionData(const char*) { return nullptr; }

LV2_SYMBOL_EXPORT const LV2_Descriptor* lv2_descriptor(uint32_t index) {
    return index == 0 ? &lv2PluginDescriptor : nullptr;
}

}  // extern "C"
