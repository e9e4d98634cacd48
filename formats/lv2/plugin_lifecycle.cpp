// Creation, activation and release of an instance. The whole delay memory is
// allocated here, never while running: run only borrows it.
#include <float.h>
#include <stdint.h>
#include <stdlib.h>

#include "plugin_instance.h"

extern "C" {

LV2_Handle lv2PluginInstantiate(const LV2_Descriptor*, double sampleRate, const char*,
                                const LV2_Feature* const*) {
    // The effect runs at the rate as a 32-bit float, as the VST3 edition's
    // does. A rate that is not a positive finite float (NaN, infinite, zero,
    // negative, or beyond the float range) sizes no delay memory.
    if (!(sampleRate > 0.0 && sampleRate <= FLT_MAX)) return nullptr;
    auto* instance = static_cast<lv2PluginInstance*>(malloc(sizeof(lv2PluginInstance)));
    if (!instance) return nullptr;

    delayEffectInit(&instance->effect);
    delayEffectSetSampleRate(&instance->effect, static_cast<float>(sampleRate));
    // A requirement beyond the address space stands for a rate no heap can
    // serve; it fails here like any allocation that cannot be had.
    const uint64_t bytes = delayEffectMemReq(&instance->effect);
    instance->mem = bytes <= SIZE_MAX ? malloc(static_cast<size_t>(bytes)) : nullptr;
    if (!instance->mem) {
        delayEffectFini(&instance->effect);
        free(instance);
        return nullptr;
    }
    delayEffectMemSet(&instance->effect, instance->mem);
    // Cleared now as well as at activation, so that not even a host that runs
    // before activating reads memory that was never written.
    delayEffectReset(&instance->effect);
    instance->input = nullptr;
    instance->output = nullptr;
    instance->delay = nullptr;
    return instance;
}

// No audio history survives a new activation; the delay is the control
// port's, read again at the next run.
void lv2PluginActivate(LV2_Handle handle) {
    delayEffectReset(&static_cast<lv2PluginInstance*>(handle)->effect);
}

void lv2PluginDeactivate(LV2_Handle) {}

void lv2PluginCleanup(LV2_Handle handle) {
    auto* instance = static_cast<lv2PluginInstance*>(handle);
    delayEffectFini(&instance->effect);
    free(instance->mem);
    free(instance);
}

}  // extern "C"
