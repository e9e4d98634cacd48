// The plug-in object's life: creation without a word to the host, init
// (where the host's extensions are asked for), activation with the effect's
// memory, reset, destroy, and the table of extensions it offers.
#include <math.h>
#include <stdlib.h>
#include <string.h>

#include <new>

#include "effect_host.h"
#include "param_events.h"
#include "parameter_table.h"
#include "plugin.h"

namespace {

void releaseEffectMemory(clapPlugin* instance) {
    effectHostDeactivate(&instance->engine);
    instance->maxFrames = 0;
}

// The host's table for id, or null when the host offers none.
const void* hostExtension(const clap_host* host, const char* id) {
    return host->get_extension ? host->get_extension(host, id) : nullptr;
}

bool pluginInit(const clap_plugin* plugin) {
    clapPlugin* instance = clapPluginRecord(plugin);
    const clap_host* host = instance->host;
    instance->hostParams = static_cast<const clap_host_params*>(hostExtension(host, CLAP_EXT_PARAMS));
    instance->hostState = static_cast<const clap_host_state*>(hostExtension(host, CLAP_EXT_STATE));
    instance->hostLog = static_cast<const clap_host_log*>(hostExtension(host, CLAP_EXT_LOG));
    instance->hostThreadCheck =
        static_cast<const clap_host_thread_check*>(hostExtension(host, CLAP_EXT_THREAD_CHECK));
    return true;
}

// Frees everything, also when the host did not deactivate first.
void pluginDestroy(const clap_plugin* plugin) {
    clapPlugin* instance = clapPluginRecord(plugin);
    effectHostFini(&instance->engine);
    instance->~clapPlugin();
    free(instance);
}

// A fresh, cleared block sized for the rate; a rate that is not a positive
// finite number in single precision (the effect's) is refused, and so is a
// block the heap cannot give. A second activation without deactivate first
// gives up the old block.
bool pluginActivate(const clap_plugin* plugin, double sampleRate, uint32_t, uint32_t maxFrames) {
    clapPlugin* instance = clapPluginRecord(plugin);
    releaseEffectMemory(instance);
    const float rate = static_cast<float>(sampleRate);
    if (!(rate > 0.0f) || !isfinite(rate)) return false;

    if (!effectHostActivate(&instance->engine, rate)) return false;
    // No block runs now, so a value loaded before activation may apply here.
    clapTakeHandover(instance);
    instance->maxFrames = maxFrames;
    return true;
}

void pluginDeactivate(const clap_plugin* plugin) { releaseEffectMemory(clapPluginRecord(plugin)); }

// Only an activated plug-in can process.
bool pluginStartProcessing(const clap_plugin* plugin) {
    return clapPluginRecord(plugin)->engine.mem != nullptr;
}

void pluginStopProcessing(const clap_plugin*) {}

// The history goes, the parameter values stay.
void pluginReset(const clap_plugin* plugin) { effectHostReset(&clapPluginRecord(plugin)->engine); }

const void* pluginGetExtension(const clap_plugin*, const char* id) {
    if (!id) return nullptr;
    if (strcmp(id, CLAP_EXT_AUDIO_PORTS) == 0) return &clapPluginAudioPorts;
    if (strcmp(id, CLAP_EXT_PARAMS) == 0) return &clapPluginParams;
    if (strcmp(id, CLAP_EXT_STATE) == 0) return &clapPluginState;
    if (strcmp(id, CLAP_EXT_LATENCY) == 0) return &clapPluginLatency;
    if (strcmp(id, CLAP_EXT_TAIL) == 0) return &clapPluginTail;
    return nullptr;
}

// The plug-in never asks for a callback.
void pluginOnMainThread(const clap_plugin*) {}

}  // namespace

const clap_plugin* clapPluginCreate(const clap_host* host) {
    void* block = calloc(1, sizeof(clapPlugin));
    if (!block) return nullptr;
    clapPlugin* instance = new (block) clapPlugin();
    instance->plugin = clap_plugin{&clapDescriptor,
                                   instance,
                                   pluginInit,
                                   pluginDestroy,
                                   pluginActivate,
                                   pluginDeactivate,
                                   pluginStartProcessing,
                                   pluginStopProcessing,
                                   pluginReset,
                                   clapPluginProcess,
                                   pluginGetExtension,
                                   pluginOnMainThread};
    instance->host = host;
    effectHostInit(&instance->engine);
    float defaults[dataParameterCount];
    parameterDefaults(defaults);
    for (int row = 0; row < dataParameterCount; ++row) {
        instance->shownValues[row].store(defaults[row], std::memory_order_relaxed);
        instance->reportedValues[row] = defaults[row];
        valueHandoverInit(&instance->fromMain[row]);
    }
    return &instance->plugin;
}
