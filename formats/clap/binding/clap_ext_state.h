/* Extension "clap.state": saving and loading the plug-in's state through the
 * host's streams, and the host's side for marking it changed. */
#ifndef VT_CLAP_EXT_STATE_H
#define VT_CLAP_EXT_STATE_H

#include "clap_base.h"
#include "clap_host.h"
#include "clap_plugin.h"
#include "clap_stream.h"

VT_CLAP_EXTERN_C_BEGIN

static const char CLAP_EXT_STATE[] = "clap.state";

typedef struct clap_plugin_state {
    /* Writes the whole state to stream (owned by the host); true when
     * everything was written. [main thread, also while active] */
    bool(CLAP_ABI* save)(const clap_plugin* plugin, const clap_ostream* stream);

    /* Reads a state from stream (owned by the host); true when restored. A
     * load that changes parameter values is followed by the host's params
     * rescan with CLAP_PARAM_RESCAN_VALUES. [main thread, also while active] */
    bool(CLAP_ABI* load)(const clap_plugin* plugin, const clap_istream* stream);
} clap_plugin_state;

typedef struct clap_host_state {
    /* Tells the host the state changed in a way it did not cause. [main thread] */
    void(CLAP_ABI* mark_dirty)(const clap_host* host);
} clap_host_state;

VT_CLAP_STATIC_ASSERT(sizeof(clap_plugin_state) == 16, "clap_plugin_state size");
VT_CLAP_STATIC_ASSERT(offsetof(clap_plugin_state, save) == 0, "plugin_state.save");
VT_CLAP_STATIC_ASSERT(offsetof(clap_plugin_state, load) == 8, "plugin_state.load");
VT_CLAP_STATIC_ASSERT(sizeof(clap_host_state) == 8, "clap_host_state size");
VT_CLAP_STATIC_ASSERT(offsetof(clap_host_state, mark_dirty) == 0, "host_state.mark_dirty");

VT_CLAP_EXTERN_C_END

#endif
