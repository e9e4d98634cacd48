/* The module's one exported symbol, clap_entry: a record of data, not a
 * function. Its init is the first call into the module and deinit the last. */
#ifndef VT_CLAP_ENTRY_H
#define VT_CLAP_ENTRY_H

#include "clap_base.h"

VT_CLAP_EXTERN_C_BEGIN

typedef struct clap_plugin_entry {
    /* The version the module was built for. */
    struct clap_version clap_version;

    /* Prepares the module; plugin_path is the module file (Linux, Windows) or
     * the bundle folder (macOS). True on success; after false the host calls
     * nothing more. May come again before deinit: only the first counts.
     * [any thread, never concurrently with another call into the module] */
    bool(CLAP_ABI* init)(const char* plugin_path);

    /* Undoes one init; the last one releases what the first took. Afterwards
     * only init may be called. [any thread, never concurrently] */
    void(CLAP_ABI* deinit)(void);

    /* The factory for factory_id, or NULL for an unknown one; owned by the
     * module, valid until the last deinit. [thread-safe] */
    const void*(CLAP_ABI* get_factory)(const char* factory_id);
} clap_plugin_entry;

VT_CLAP_STATIC_ASSERT(sizeof(clap_plugin_entry) == 40, "clap_plugin_entry size");
VT_CLAP_STATIC_ASSERT(VT_CLAP_ALIGNOF(clap_plugin_entry) == 8, "clap_plugin_entry alignment");
VT_CLAP_STATIC_ASSERT(offsetof(clap_plugin_entry, clap_version) == 0, "clap_plugin_entry.clap_version");
VT_CLAP_STATIC_ASSERT(offsetof(clap_plugin_entry, init) == 16, "clap_plugin_entry.init");
VT_CLAP_STATIC_ASSERT(offsetof(clap_plugin_entry, deinit) == 24, "clap_plugin_entry.deinit");
VT_CLAP_STATIC_ASSERT(offsetof(clap_plugin_entry, get_factory) == 32, "clap_plugin_entry.get_factory");

VT_CLAP_EXTERN_C_END

#endif
