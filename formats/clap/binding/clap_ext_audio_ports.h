/* Extension "clap.audio-ports": the plug-in's audio ports, and the host's
 * side for rescanning them. */
#ifndef VT_CLAP_EXT_AUDIO_PORTS_H
#define VT_CLAP_EXT_AUDIO_PORTS_H

#include "clap_base.h"
#include "clap_host.h"
#include "clap_plugin.h"

VT_CLAP_EXTERN_C_BEGIN

static const char CLAP_EXT_AUDIO_PORTS[] = "clap.audio-ports";

/* Port types; NULL or "" means unspecified. */
static const char CLAP_PORT_MONO[] = "mono";
static const char CLAP_PORT_STEREO[] = "stereo";

/* Port flags. */
enum {
    CLAP_AUDIO_PORT_IS_MAIN = 1 << 0, /* the direction's main port, always at index 0 */
    CLAP_AUDIO_PORT_SUPPORTS_64BITS = 1 << 1,
    CLAP_AUDIO_PORT_PREFERS_64BITS = 1 << 2,
    CLAP_AUDIO_PORT_REQUIRES_COMMON_SAMPLE_SIZE = 1 << 3
};

typedef struct clap_audio_port_info {
    clap_id id;                /* stable; an input and an output may share it */
    char name[CLAP_NAME_SIZE]; /* UTF-8, zero-terminated */
    uint32_t flags;            /* CLAP_AUDIO_PORT_* */
    uint32_t channel_count;
    const char* port_type; /* CLAP_PORT_MONO, CLAP_PORT_STEREO, or NULL / "" */
    clap_id in_place_pair; /* the other direction's port that may share the buffer, or CLAP_INVALID_ID */
} clap_audio_port_info;

typedef struct clap_plugin_audio_ports {
    /* Number of ports of that direction. [main thread, asked while inactive] */
    uint32_t(CLAP_ABI* count)(const clap_plugin* plugin, bool is_input);

    /* Fills info for port index of that direction; false for a bad index.
     * info belongs to the caller. [main thread, asked while inactive] */
    bool(CLAP_ABI* get)(const clap_plugin* plugin, uint32_t index, bool is_input, clap_audio_port_info* info);
} clap_plugin_audio_ports;

/* The host's side, for ports that change. */
typedef struct clap_host_audio_ports {
    /* Whether the host can rescan what flag names. [main thread] */
    bool(CLAP_ABI* is_rescan_flag_supported)(const clap_host* host, uint32_t flag);

    /* Asks the host to read the ports again. [main thread] */
    void(CLAP_ABI* rescan)(const clap_host* host, uint32_t flags);
} clap_host_audio_ports;

VT_CLAP_STATIC_ASSERT(sizeof(clap_audio_port_info) == 288, "clap_audio_port_info size");
VT_CLAP_STATIC_ASSERT(VT_CLAP_ALIGNOF(clap_audio_port_info) == 8, "clap_audio_port_info alignment");
VT_CLAP_STATIC_ASSERT(offsetof(clap_audio_port_info, id) == 0, "audio_port_info.id");
VT_CLAP_STATIC_ASSERT(offsetof(clap_audio_port_info, name) == 4, "audio_port_info.name");
VT_CLAP_STATIC_ASSERT(offsetof(clap_audio_port_info, flags) == 260, "audio_port_info.flags");
VT_CLAP_STATIC_ASSERT(offsetof(clap_audio_port_info, channel_count) == 264, "audio_port_info.channel_count");
VT_CLAP_STATIC_ASSERT(offsetof(clap_audio_port_info, port_type) == 272, "audio_port_info.port_type");
VT_CLAP_STATIC_ASSERT(offsetof(clap_audio_port_info, in_place_pair) == 280, "audio_port_info.in_place_pair");
VT_CLAP_STATIC_ASSERT(sizeof(clap_plugin_audio_ports) == 16, "clap_plugin_audio_ports size");
VT_CLAP_STATIC_ASSERT(offsetof(clap_plugin_audio_ports, count) == 0, "plugin_audio_ports.count");
VT_CLAP_STATIC_ASSERT(offsetof(clap_plugin_audio_ports, get) == 8, "plugin_audio_ports.get");
VT_CLAP_STATIC_ASSERT(sizeof(clap_host_audio_ports) == 16, "clap_host_audio_ports size");
VT_CLAP_STATIC_ASSERT(offsetof(clap_host_audio_ports, is_rescan_flag_supported) == 0,
                      "host_audio_ports.is_rescan_flag_supported");
VT_CLAP_STATIC_ASSERT(offsetof(clap_host_audio_ports, rescan) == 8, "host_audio_ports.rescan");

VT_CLAP_EXTERN_C_END

#endif
