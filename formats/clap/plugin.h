// The CLAP plug-in instance: one record on the C heap per plug-in the host
// creates. The host holds the address of its clap_plugin field; plugin_data
// points back at the record. The functions of the plug-in and of its
// extension tables live in the other files of this folder, one concern each.
//
// Threads. The audio thread (process, reset) owns the effect. The calls that set values from outside a
// block (state load, flush, which hosts may make from the main thread) meet it only in two atomics per
// parameter: shownValues, the value the host sees and saves, and fromMain, the hand-over the audio thread
// takes up before its next block. Neither side ever waits for the other. Activation takes the hand-overs up
// itself, as no block runs then. A read-only row (a meter) goes the other way: the audio thread stores the
// core's value in shownValues after each block, where get_value reads it, and tells the host of a change
// through the block's output events.
#ifndef VT_CLAP_PLUGIN_INSTANCE_H
#define VT_CLAP_PLUGIN_INSTANCE_H

#include <stdint.h>

#include <atomic>

#include "clap.h"
#include "effect_host.h"
#include "parameter_table.h"
#include "value_handover.h"

struct clapPlugin {
    clap_plugin plugin;
    // The host's object and the extensions asked for in init; each may be null.
    const clap_host* host;
    const clap_host_params* hostParams;
    const clap_host_state* hostState;  // unused: the state changes only when the host asks
    const clap_host_log* hostLog;
    const clap_host_thread_check* hostThreadCheck;
    // The effect, live from create_plugin to destroy, with its memory
    // (null while not active) and its tail.
    effectHost engine;
    // Frames the host promised at most per block, for the activation in force.
    uint32_t maxFrames;
    // Per row of the parameter table: the value as the host sees it (the
    // last one applied or loaded), and a loaded value on its way to the
    // audio thread.
    std::atomic<float> shownValues[dataParameterCount];
    valueHandover fromMain[dataParameterCount];
    // Per read-only row: the value the host was last told of through an
    // output event (the default until then). [audio thread]
    float reportedValues[dataParameterCount];
};
static_assert(std::atomic<float>::is_always_lock_free, "the shown value must not need a runtime lock");

inline clapPlugin* clapPluginRecord(const clap_plugin* plugin) {
    return static_cast<clapPlugin*>(plugin->plugin_data);
}

// The plug-in's descriptor (descriptor.cpp).
extern const clap_plugin_descriptor clapDescriptor;

// A new plug-in for host, its functions set, nothing called on the host;
// null when out of memory (lifecycle.cpp).
const clap_plugin* clapPluginCreate(const clap_host* host);

// The processing call (process.cpp).
clap_process_status clapPluginProcess(const clap_plugin* plugin, const clap_process* process);

// The extension tables (params.cpp, state.cpp, ports.cpp).
extern const clap_plugin_params clapPluginParams;
extern const clap_plugin_state clapPluginState;
extern const clap_plugin_audio_ports clapPluginAudioPorts;
extern const clap_plugin_latency clapPluginLatency;
extern const clap_plugin_tail clapPluginTail;

// The last value event of each parameter in a list, for flush: shown at
// once, heard from the next block (param_events.cpp). A null list changes
// nothing.
void clapFlushEvents(clapPlugin* instance, const clap_input_events* events);

#endif
