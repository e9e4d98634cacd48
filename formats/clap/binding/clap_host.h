/* The host object a plug-in receives in create_plugin. It stays valid until
 * after the plug-in's destroy; the plug-in first calls it in its own init. */
#ifndef VT_CLAP_HOST_H
#define VT_CLAP_HOST_H

#include "clap_base.h"

VT_CLAP_EXTERN_C_BEGIN

typedef struct clap_host {
    /* The version the host was written for; a plug-in refuses a host that is
     * not compatible (clap_version_is_compatible). */
    struct clap_version clap_version;
    void* host_data;     /* the host's own */
    const char* name;    /* mandatory */
    const char* vendor;  /* optional */
    const char* url;     /* optional */
    const char* version; /* mandatory */

    /* The host's table for extension id, or NULL if not offered; owned by the
     * host, valid until after the plug-in's destroy. [thread-safe] */
    const void*(CLAP_ABI* get_extension)(const struct clap_host* host, const char* extension_id);

    /* Asks the host to deactivate and activate the plug-in again. [thread-safe] */
    void(CLAP_ABI* request_restart)(const struct clap_host* host);

    /* Asks the host to activate the plug-in and start processing. [thread-safe] */
    void(CLAP_ABI* request_process)(const struct clap_host* host);

    /* Asks the host to call the plug-in's on_main_thread soon. [thread-safe] */
    void(CLAP_ABI* request_callback)(const struct clap_host* host);
} clap_host;

VT_CLAP_STATIC_ASSERT(sizeof(clap_host) == 88, "clap_host size");
VT_CLAP_STATIC_ASSERT(VT_CLAP_ALIGNOF(clap_host) == 8, "clap_host alignment");
VT_CLAP_STATIC_ASSERT(offsetof(clap_host, clap_version) == 0, "clap_host.clap_version");
VT_CLAP_STATIC_ASSERT(offsetof(clap_host, host_data) == 16, "clap_host.host_data");
VT_CLAP_STATIC_ASSERT(offsetof(clap_host, name) == 24, "clap_host.name");
VT_CLAP_STATIC_ASSERT(offsetof(clap_host, vendor) == 32, "clap_host.vendor");
VT_CLAP_STATIC_ASSERT(offsetof(clap_host, url) == 40, "clap_host.url");
VT_CLAP_STATIC_ASSERT(offsetof(clap_host, version) == 48, "clap_host.version");
VT_CLAP_STATIC_ASSERT(offsetof(clap_host, get_extension) == 56, "clap_host.get_extension");
VT_CLAP_STATIC_ASSERT(offsetof(clap_host, request_restart) == 64, "clap_host.request_restart");
VT_CLAP_STATIC_ASSERT(offsetof(clap_host, request_process) == 72, "clap_host.request_process");
VT_CLAP_STATIC_ASSERT(offsetof(clap_host, request_callback) == 80, "clap_host.request_callback");

VT_CLAP_EXTERN_C_END

#endif
