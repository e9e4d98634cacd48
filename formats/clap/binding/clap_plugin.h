/* The plug-in object the factory creates, and its life: create_plugin ->
 * init -> inactive <-> active (activate/deactivate) <-> processing
 * (start_processing/stop_processing) -> destroy. */
#ifndef VT_CLAP_PLUGIN_H
#define VT_CLAP_PLUGIN_H

#include "clap_base.h"
#include "clap_descriptor.h"
#include "clap_process.h"

VT_CLAP_EXTERN_C_BEGIN

typedef struct clap_plugin {
    const clap_plugin_descriptor* desc; /* the class's descriptor, owned by the module */
    void* plugin_data;                  /* the plug-in's own */

    /* Second step after create_plugin; the first that may call the host. On
     * false the host destroys the plug-in. [main thread] */
    bool(CLAP_ABI* init)(const struct clap_plugin* plugin);

    /* Frees the plug-in and everything it holds, even if still active.
     * [main thread, not active] */
    void(CLAP_ABI* destroy)(const struct clap_plugin* plugin);

    /* Allocates and clears what processing needs. Until deactivate the rate
     * is fixed and every block has min..max frames (within 1..INT32_MAX).
     * [main thread, not active] */
    bool(CLAP_ABI* activate)(const struct clap_plugin* plugin, double sample_rate, uint32_t min_frames_count,
                             uint32_t max_frames_count);

    /* Ends the activation. [main thread, active] */
    void(CLAP_ABI* deactivate)(const struct clap_plugin* plugin);

    /* Processing is about to start. [audio thread, active, not processing] */
    bool(CLAP_ABI* start_processing)(const struct clap_plugin* plugin);

    /* Processing has stopped. [audio thread, active, processing] */
    void(CLAP_ABI* stop_processing)(const struct clap_plugin* plugin);

    /* Clears all audio history as if just activated; parameter values stay.
     * [audio thread, active] */
    void(CLAP_ABI* reset)(const struct clap_plugin* plugin);

    /* Processes one block; pointers in process are valid during the call
     * only. [audio thread, active, processing] */
    clap_process_status(CLAP_ABI* process)(const struct clap_plugin* plugin, const clap_process* process);

    /* The plug-in's table for extension id, or NULL if not offered; owned by
     * the plug-in, valid until destroy. Works from init on. [thread-safe] */
    const void*(CLAP_ABI* get_extension)(const struct clap_plugin* plugin, const char* id);

    /* Answers the host's request_callback. [main thread] */
    void(CLAP_ABI* on_main_thread)(const struct clap_plugin* plugin);
} clap_plugin;

VT_CLAP_STATIC_ASSERT(sizeof(clap_plugin) == 96, "clap_plugin size");
VT_CLAP_STATIC_ASSERT(VT_CLAP_ALIGNOF(clap_plugin) == 8, "clap_plugin alignment");
VT_CLAP_STATIC_ASSERT(offsetof(clap_plugin, desc) == 0, "clap_plugin.desc");
VT_CLAP_STATIC_ASSERT(offsetof(clap_plugin, plugin_data) == 8, "clap_plugin.plugin_data");
VT_CLAP_STATIC_ASSERT(offsetof(clap_plugin, init) == 16, "clap_plugin.init");
VT_CLAP_STATIC_ASSERT(offsetof(clap_plugin, destroy) == 24, "clap_plugin.destroy");
VT_CLAP_STATIC_ASSERT(offsetof(clap_plugin, activate) == 32, "clap_plugin.activate");
VT_CLAP_STATIC_ASSERT(offsetof(clap_plugin, deactivate) == 40, "clap_plugin.deactivate");
VT_CLAP_STATIC_ASSERT(offsetof(clap_plugin, start_processing) == 48, "clap_plugin.start_processing");
VT_CLAP_STATIC_ASSERT(offsetof(clap_plugin, stop_processing) == 56, "clap_plugin.stop_processing");
VT_CLAP_STATIC_ASSERT(offsetof(clap_plugin, reset) == 64, "clap_plugin.reset");
VT_CLAP_STATIC_ASSERT(offsetof(clap_plugin, process) == 72, "clap_plugin.process");
VT_CLAP_STATIC_ASSERT(offsetof(clap_plugin, get_extension) == 80, "clap_plugin.get_extension");
VT_CLAP_STATIC_ASSERT(offsetof(clap_plugin, on_main_thread) == 88, "clap_plugin.on_main_thread");

VT_CLAP_EXTERN_C_END

#endif
