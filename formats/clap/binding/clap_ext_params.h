/* Extension "clap.params": the plug-in's parameters (plain values, not
 * normalized), and the host's side for rescans, clears and flush requests. */
#ifndef VT_CLAP_EXT_PARAMS_H
#define VT_CLAP_EXT_PARAMS_H

#include "clap_base.h"
#include "clap_events.h"
#include "clap_host.h"
#include "clap_plugin.h"

VT_CLAP_EXTERN_C_BEGIN

static const char CLAP_EXT_PARAMS[] = "clap.params";

/* Parameter flags. A continuous automatable parameter sets IS_AUTOMATABLE and
 * none of the stepped, enum, hidden, read-only or bypass bits. */
enum {
    CLAP_PARAM_IS_STEPPED = 1 << 0,
    CLAP_PARAM_IS_PERIODIC = 1 << 1,
    CLAP_PARAM_IS_HIDDEN = 1 << 2,
    CLAP_PARAM_IS_READONLY = 1 << 3,
    CLAP_PARAM_IS_BYPASS = 1 << 4,
    CLAP_PARAM_IS_AUTOMATABLE = 1 << 5,
    CLAP_PARAM_IS_AUTOMATABLE_PER_NOTE_ID = 1 << 6,
    CLAP_PARAM_IS_AUTOMATABLE_PER_KEY = 1 << 7,
    CLAP_PARAM_IS_AUTOMATABLE_PER_CHANNEL = 1 << 8,
    CLAP_PARAM_IS_AUTOMATABLE_PER_PORT = 1 << 9,
    CLAP_PARAM_IS_MODULATABLE = 1 << 10,
    CLAP_PARAM_IS_MODULATABLE_PER_NOTE_ID = 1 << 11,
    CLAP_PARAM_IS_MODULATABLE_PER_KEY = 1 << 12,
    CLAP_PARAM_IS_MODULATABLE_PER_CHANNEL = 1 << 13,
    CLAP_PARAM_IS_MODULATABLE_PER_PORT = 1 << 14,
    CLAP_PARAM_REQUIRES_PROCESS = 1 << 15,
    CLAP_PARAM_IS_ENUM = 1 << 16
};

typedef struct clap_param_info {
    clap_id id;     /* stable for ever */
    uint32_t flags; /* CLAP_PARAM_* */
    void* cookie;   /* optional; comes back in events, or NULL */
    char name[CLAP_NAME_SIZE];
    char module[CLAP_PATH_SIZE]; /* group path with '/', "" for none */
    double min_value;            /* finite */
    double max_value;            /* finite */
    double default_value;        /* within min..max */
} clap_param_info;

typedef struct clap_plugin_params {
    /* Number of parameters. [main thread] */
    uint32_t(CLAP_ABI* count)(const clap_plugin* plugin);

    /* Fills info for param_index; false for a bad index. info belongs to the
     * caller. [main thread] */
    bool(CLAP_ABI* get_info)(const clap_plugin* plugin, uint32_t param_index, clap_param_info* info);

    /* The parameter's current plain value; false for an unknown id. [main thread] */
    bool(CLAP_ABI* get_value)(const clap_plugin* plugin, clap_id param_id, double* out_value);

    /* The text of value, at most out_buffer_capacity bytes with the zero;
     * false for an unknown id. The buffer belongs to the caller. [main thread] */
    bool(CLAP_ABI* value_to_text)(const clap_plugin* plugin, clap_id param_id, double value, char* out_buffer,
                                  uint32_t out_buffer_capacity);

    /* The plain value of a typed text; false for an unknown id. [main thread] */
    bool(CLAP_ABI* text_to_value)(const clap_plugin* plugin, clap_id param_id, const char* param_value_text,
                                  double* out_value);

    /* Takes parameter events while no block runs; the values change at once.
     * The lists belong to the host. [audio thread when active, else main
     * thread; never during process] */
    void(CLAP_ABI* flush)(const clap_plugin* plugin, const clap_input_events* in,
                          const clap_output_events* out);
} clap_plugin_params;

/* Rescan flags of clap_host_params.rescan. ALL only while deactivated. */
enum {
    CLAP_PARAM_RESCAN_VALUES = 1 << 0,
    CLAP_PARAM_RESCAN_TEXT = 1 << 1,
    CLAP_PARAM_RESCAN_INFO = 1 << 2,
    CLAP_PARAM_RESCAN_ALL = 1 << 3
};

/* Clear flags of clap_host_params.clear. */
enum {
    CLAP_PARAM_CLEAR_ALL = 1 << 0,
    CLAP_PARAM_CLEAR_AUTOMATIONS = 1 << 1,
    CLAP_PARAM_CLEAR_MODULATIONS = 1 << 2
};

typedef struct clap_host_params {
    /* Tells the host to read again what flags name (the values, not as
     * automation, with CLAP_PARAM_RESCAN_VALUES). [main thread] */
    void(CLAP_ABI* rescan)(const clap_host* host, uint32_t flags);

    /* Tells the host to drop what flags name for param_id. [main thread] */
    void(CLAP_ABI* clear)(const clap_host* host, clap_id param_id, uint32_t flags);

    /* Asks the host to call flush or process soon. [any thread but the audio thread] */
    void(CLAP_ABI* request_flush)(const clap_host* host);
} clap_host_params;

VT_CLAP_STATIC_ASSERT(sizeof(clap_param_info) == 1320, "clap_param_info size");
VT_CLAP_STATIC_ASSERT(VT_CLAP_ALIGNOF(clap_param_info) == 8, "clap_param_info alignment");
VT_CLAP_STATIC_ASSERT(offsetof(clap_param_info, id) == 0, "param_info.id");
VT_CLAP_STATIC_ASSERT(offsetof(clap_param_info, flags) == 4, "param_info.flags");
VT_CLAP_STATIC_ASSERT(offsetof(clap_param_info, cookie) == 8, "param_info.cookie");
VT_CLAP_STATIC_ASSERT(offsetof(clap_param_info, name) == 16, "param_info.name");
VT_CLAP_STATIC_ASSERT(offsetof(clap_param_info, module) == 272, "param_info.module");
VT_CLAP_STATIC_ASSERT(offsetof(clap_param_info, min_value) == 1296, "param_info.min_value");
VT_CLAP_STATIC_ASSERT(offsetof(clap_param_info, max_value) == 1304, "param_info.max_value");
VT_CLAP_STATIC_ASSERT(offsetof(clap_param_info, default_value) == 1312, "param_info.default_value");
VT_CLAP_STATIC_ASSERT(sizeof(clap_plugin_params) == 48, "clap_plugin_params size");
VT_CLAP_STATIC_ASSERT(offsetof(clap_plugin_params, count) == 0, "plugin_params.count");
VT_CLAP_STATIC_ASSERT(offsetof(clap_plugin_params, get_info) == 8, "plugin_params.get_info");
VT_CLAP_STATIC_ASSERT(offsetof(clap_plugin_params, get_value) == 16, "plugin_params.get_value");
VT_CLAP_STATIC_ASSERT(offsetof(clap_plugin_params, value_to_text) == 24, "plugin_params.value_to_text");
VT_CLAP_STATIC_ASSERT(offsetof(clap_plugin_params, text_to_value) == 32, "plugin_params.text_to_value");
VT_CLAP_STATIC_ASSERT(offsetof(clap_plugin_params, flush) == 40, "plugin_params.flush");
VT_CLAP_STATIC_ASSERT(sizeof(clap_host_params) == 24, "clap_host_params size");
VT_CLAP_STATIC_ASSERT(offsetof(clap_host_params, rescan) == 0, "host_params.rescan");
VT_CLAP_STATIC_ASSERT(offsetof(clap_host_params, clear) == 8, "host_params.clear");
VT_CLAP_STATIC_ASSERT(offsetof(clap_host_params, request_flush) == 16, "host_params.request_flush");

VT_CLAP_EXTERN_C_END

#endif
