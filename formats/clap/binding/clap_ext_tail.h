/* Extension "clap.tail": how long the output goes on after the input stops. */
#ifndef VT_CLAP_EXT_TAIL_H
#define VT_CLAP_EXT_TAIL_H

#include "clap_base.h"
#include "clap_host.h"
#include "clap_plugin.h"

VT_CLAP_EXTERN_C_BEGIN

static const char CLAP_EXT_TAIL[] = "clap.tail";

typedef struct clap_plugin_tail {
    /* The tail in samples; INT32_MAX or more means endless. [main or audio thread] */
    uint32_t(CLAP_ABI* get)(const clap_plugin* plugin);
} clap_plugin_tail;

typedef struct clap_host_tail {
    /* Tells the host the tail changed. [audio thread] */
    void(CLAP_ABI* changed)(const clap_host* host);
} clap_host_tail;

VT_CLAP_STATIC_ASSERT(sizeof(clap_plugin_tail) == 8, "clap_plugin_tail size");
VT_CLAP_STATIC_ASSERT(offsetof(clap_plugin_tail, get) == 0, "plugin_tail.get");
VT_CLAP_STATIC_ASSERT(sizeof(clap_host_tail) == 8, "clap_host_tail size");
VT_CLAP_STATIC_ASSERT(offsetof(clap_host_tail, changed) == 0, "host_tail.changed");

VT_CLAP_EXTERN_C_END

#endif
