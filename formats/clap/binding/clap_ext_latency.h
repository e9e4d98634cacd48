/* Extension "clap.latency": the plug-in's processing latency in samples. */
#ifndef VT_CLAP_EXT_LATENCY_H
#define VT_CLAP_EXT_LATENCY_H

#include "clap_base.h"
#include "clap_host.h"
#include "clap_plugin.h"

VT_CLAP_EXTERN_C_BEGIN

static const char CLAP_EXT_LATENCY[] = "clap.latency";

typedef struct clap_plugin_latency {
    /* The latency in samples. [main thread, being activated or active] */
    uint32_t(CLAP_ABI* get)(const clap_plugin* plugin);
} clap_plugin_latency;

typedef struct clap_host_latency {
    /* Tells the host the latency changed. [main thread, only during activate] */
    void(CLAP_ABI* changed)(const clap_host* host);
} clap_host_latency;

VT_CLAP_STATIC_ASSERT(sizeof(clap_plugin_latency) == 8, "clap_plugin_latency size");
VT_CLAP_STATIC_ASSERT(offsetof(clap_plugin_latency, get) == 0, "plugin_latency.get");
VT_CLAP_STATIC_ASSERT(sizeof(clap_host_latency) == 8, "clap_host_latency size");
VT_CLAP_STATIC_ASSERT(offsetof(clap_host_latency, changed) == 0, "host_latency.changed");

VT_CLAP_EXTERN_C_END

#endif
