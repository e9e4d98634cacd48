// One instance of the LV2 plug-in: the plain-glue effect core, the delay
// memory it borrows, and the buffers the host connected to the three ports.
#ifndef VT_LV2_PLUGIN_INSTANCE_H
#define VT_LV2_PLUGIN_INSTANCE_H

#include <lv2/core/lv2.h>

#include "delay_effect.h"

struct lv2PluginInstance {
    delayEffect effect;
    void* mem;           // delay memory for 1000 ms at the instance's rate; owned
    const float* input;  // audio in, or null until connected
    float* output;       // audio out, or null until connected; may equal input
    const float* delay;  // control in, "Delay" in ms, or null until connected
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
