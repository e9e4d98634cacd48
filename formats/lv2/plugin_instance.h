// One instance of the LV2 plug-in: the effect with its delay memory, and the
// buffers the host connected to the ports.
#ifndef VT_LV2_PLUGIN_INSTANCE_H
#define VT_LV2_PLUGIN_INSTANCE_H

#include <lv2/core/lv2.h>

#include "effect_host.h"
#include "parameter_table.h"
#include "plugin_channels.h"

struct lv2PluginInstance {
    effectHost engine;                    // its memory sized for the core at the instance's rate
    const float* inputs[pluginChannels];  // audio in per channel, or null until connected
    float* outputs[pluginChannels];       // audio out per channel, or null; may equal an input
    // One control port per row of the parameter table, or null until
    // connected: read for a row the host writes, written for a read-only row.
    float* controls[dataParameterCount];
};

extern "C" {
LV2_Handle lv2PluginInstantiate(const LV2_Descriptor* descriptor, double sampleRate, const char* bundlePath,
                                const LV2_Feature* const* features);
void lv2PluginConnectPort(LV2_Handle handle, uint32_t port, void* data);
void lv2PluginActivate(LV2_Handle handle);
void lv2PluginRun(LV2_Handle handle, uint32_t sampleCount);
void lv2PluginDeactivate(LV2_Handle handle);
void lv2PluginCleanup(LV2_Handle handle);
const void* lv2PluginExtensionData(const char* uri);
}

#endif
