// Creation, activation and release of an instance. The whole delay memory is
// allocated in instantiate and freed in cleanup, on the thread the host makes
// those calls from (LV2's instantiation class), never while running: run
// only borrows it.
#include <float.h>
#include <stdint.h>
#include <stdlib.h>

#include <new>

#include "plugin_instance.h"

extern "C" {

LV2_Handle lv2PluginInstantiate(const LV2_Descriptor*, double sampleRate, const char*,
                                const LV2_Feature* const*) {
    // The effect runs at the rate as a 32-bit float, as the VST3 edition's
    // does. A rate that is not a positive finite float (NaN, infinite, zero,
    // negative, or beyond the float range) sizes no delay memory.
    if (!(sampleRate > 0.0 && sampleRate <= FLT_MAX)) return nullptr;
    void* block = malloc(sizeof(lv2PluginInstance));
    if (!block) return nullptr;
    auto* instance = new (block) lv2PluginInstance();

    effectHostInit(&instance->engine);
    // Cleared now as well as at activation, so that not even a host that
    // runs before activating reads memory that was never written. A
    // requirement beyond the address space stands for a rate no heap can
    // serve; it fails here like any allocation that cannot be had.
    if (!effectHostActivate(&instance->engine, static_cast<float>(sampleRate))) {
        effectHostFini(&instance->engine);
        instance->~lv2PluginInstance();
        free(block);
        return nullptr;
    }
    return instance;
}

// No audio history survives a new activation; the parameters are the control
// ports', read again at the next run.
void lv2PluginActivate(LV2_Handle handle) {
    effectHostReset(&static_cast<lv2PluginInstance*>(handle)->engine);
}

void lv2PluginDeactivate(LV2_Handle) {}

void lv2PluginCleanup(LV2_Handle handle) {
    auto* instance = static_cast<lv2PluginInstance*>(handle);
    effectHostFini(&instance->engine);
    instance->~lv2PluginInstance();
    free(instance);
}

}  // extern "C"
