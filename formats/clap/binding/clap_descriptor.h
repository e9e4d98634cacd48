/* The descriptor of one plug-in class: its identity and feature list, as the
 * factory lists it and every plug-in object points to it. */
#ifndef VT_CLAP_DESCRIPTOR_H
#define VT_CLAP_DESCRIPTOR_H

#include "clap_base.h"

VT_CLAP_EXTERN_C_BEGIN

/* Features a delay effect may name; a private one is written "namespace:feature". */
#define CLAP_PLUGIN_FEATURE_AUDIO_EFFECT "audio-effect" /* category */
#define CLAP_PLUGIN_FEATURE_DELAY "delay"               /* sub-category */
#define CLAP_PLUGIN_FEATURE_MONO "mono"                 /* audio capability */

/* Owned by the module, valid until the last deinit. The optional texts may
 * be NULL; "" is safer for hosts. */
typedef struct clap_plugin_descriptor {
    struct clap_version clap_version;
    const char* id;              /* mandatory, unique, reverse domain: "com.vendor.product" */
    const char* name;            /* mandatory */
    const char* vendor;          /* optional */
    const char* url;             /* optional */
    const char* manual_url;      /* optional */
    const char* support_url;     /* optional */
    const char* version;         /* optional; hosts parse MAJOR.MINOR.REVISION... */
    const char* description;     /* optional */
    const char* const* features; /* feature texts, then a NULL pointer */
} clap_plugin_descriptor;

VT_CLAP_STATIC_ASSERT(sizeof(clap_plugin_descriptor) == 88, "clap_plugin_descriptor size");
VT_CLAP_STATIC_ASSERT(VT_CLAP_ALIGNOF(clap_plugin_descriptor) == 8, "clap_plugin_descriptor alignment");
VT_CLAP_STATIC_ASSERT(offsetof(clap_plugin_descriptor, clap_version) == 0, "descriptor.clap_version");
VT_CLAP_STATIC_ASSERT(offsetof(clap_plugin_descriptor, id) == 16, "descriptor.id");
VT_CLAP_STATIC_ASSERT(offsetof(clap_plugin_descriptor, name) == 24, "descriptor.name");
VT_CLAP_STATIC_ASSERT(offsetof(clap_plugin_descriptor, vendor) == 32, "descriptor.vendor");
VT_CLAP_STATIC_ASSERT(offsetof(clap_plugin_descriptor, url) == 40, "descriptor.url");
VT_CLAP_STATIC_ASSERT(offsetof(clap_plugin_descriptor, manual_url) == 48, "descriptor.manual_url");
VT_CLAP_STATIC_ASSERT(offsetof(clap_plugin_descriptor, support_url) == 56, "descriptor.support_url");
VT_CLAP_STATIC_ASSERT(offsetof(clap_plugin_descriptor, version) == 64, "descriptor.version");
VT_CLAP_STATIC_ASSERT(offsetof(clap_plugin_descriptor, description) == 72, "descriptor.description");
VT_CLAP_STATIC_ASSERT(offsetof(clap_plugin_descriptor, features) == 80, "descriptor.features");

VT_CLAP_EXTERN_C_END

#endif
