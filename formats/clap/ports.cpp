// The answers about audio: one main port each way, mono or stereo as
// plugin.json chooses (plugin_channels.h), the two sharing a buffer when the
// host likes, and the latency and tail the effect core gave at the last
// activation.
#include <string.h>

#include "plugin.h"
#include "plugin_channels.h"

namespace {

// Both ports carry id 0; each names the other as its in-place partner.
constexpr clap_id mainPortId = 0;

uint32_t portsCount(const clap_plugin*, bool) { return 1; }

bool portsGet(const clap_plugin*, uint32_t index, bool isInput, clap_audio_port_info* info) {
    if (index != 0 || !info) return false;
    memset(info, 0, sizeof *info);
    info->id = mainPortId;
    strcpy(info->name, isInput ? "Input" : "Output");
    info->flags = CLAP_AUDIO_PORT_IS_MAIN;
    info->channel_count = pluginChannels;
    info->port_type = pluginChannels == 2 ? CLAP_PORT_STEREO : CLAP_PORT_MONO;
    info->in_place_pair = mainPortId;
    return true;
}

uint32_t latencyGet(const clap_plugin* plugin) { return clapPluginRecord(plugin)->engine.latencySamples; }

uint32_t tailGet(const clap_plugin* plugin) { return clapPluginRecord(plugin)->engine.tailSamples; }

}  // namespace

const clap_plugin_audio_ports clapPluginAudioPorts = {portsCount, portsGet};
const clap_plugin_latency clapPluginLatency = {latencyGet};
const clap_plugin_tail clapPluginTail = {tailGet};
