// The plug-in factory: one class, and plug-ins only for hosts this interface
// version can talk to. Creating calls nothing on the host; that starts in the
// plug-in's init.
#include <string.h>

#include "factory.h"
#include "plugin.h"

namespace {

uint32_t factoryGetPluginCount(const clap_plugin_factory*) { return 1; }

const clap_plugin_descriptor* factoryGetPluginDescriptor(const clap_plugin_factory*, uint32_t index) {
    return index == 0 ? &clapDescriptor : nullptr;
}

const clap_plugin* factoryCreatePlugin(const clap_plugin_factory*, const clap_host* host,
                                       const char* pluginId) {
    if (!host || !clap_version_is_compatible(host->clap_version)) return nullptr;
    if (!pluginId || strcmp(pluginId, clapDescriptor.id) != 0) return nullptr;
    return clapPluginCreate(host);
}

}  // namespace

const clap_plugin_factory clapFactory = {factoryGetPluginCount, factoryGetPluginDescriptor,
                                         factoryCreatePlugin};
