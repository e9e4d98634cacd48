/* The plug-in factory, the one factory the module offers through
 * clap_entry.get_factory. Static: it lives as long as the module. */
#ifndef VT_CLAP_FACTORY_H
#define VT_CLAP_FACTORY_H

#include "clap_base.h"
#include "clap_descriptor.h"
#include "clap_host.h"
#include "clap_plugin.h"

VT_CLAP_EXTERN_C_BEGIN

/* Compared with strcmp, as every factory and extension identifier. */
static const char CLAP_PLUGIN_FACTORY_ID[] = "clap.plugin-factory";

typedef struct clap_plugin_factory {
    /* Number of plug-in classes. [thread-safe] */
    uint32_t(CLAP_ABI* get_plugin_count)(const struct clap_plugin_factory* factory);

    /* The descriptor of class index, owned by the module until the last
     * deinit, or NULL for a bad index. [thread-safe] */
    const clap_plugin_descriptor*(CLAP_ABI* get_plugin_descriptor)(const struct clap_plugin_factory* factory,
                                                                   uint32_t index);

    /* A new plug-in of class plugin_id for host, or NULL on error. Calls
     * nothing on the host; host stays valid until after destroy, which alone
     * frees the plug-in. [thread-safe] */
    const clap_plugin*(CLAP_ABI* create_plugin)(const struct clap_plugin_factory* factory,
                                                const clap_host* host, const char* plugin_id);
} clap_plugin_factory;

VT_CLAP_STATIC_ASSERT(sizeof(clap_plugin_factory) == 24, "clap_plugin_factory size");
VT_CLAP_STATIC_ASSERT(offsetof(clap_plugin_factory, get_plugin_count) == 0, "factory.get_plugin_count");
VT_CLAP_STATIC_ASSERT(offsetof(clap_plugin_factory, get_plugin_descriptor) == 8,
                      "factory.get_plugin_descriptor");
VT_CLAP_STATIC_ASSERT(offsetof(clap_plugin_factory, create_plugin) == 16, "factory.create_plugin");

VT_CLAP_EXTERN_C_END

#endif
