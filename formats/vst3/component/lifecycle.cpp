// The component's lifecycle: initialize and terminate, processing setup,
// activation with the delay memory, and the fixed answers about sample
// size, latency, tail and process context.
#include <stdlib.h>
#include <string.h>

#include "component/component.h"
#include "parameter_table.h"

extern "C" {

Steinberg_tresult pluginInitialize(void* self, Steinberg_FUnknown* context) {
    pluginInstance* instance = pluginFromIComponent(self);
    if (instance->context) return Steinberg_kResultFalse;
    // After an initialize with a null context a further one is allowed; it
    // must not leak the block or build a second effect over a live one.
    if (instance->effectLive) effectHostFini(&instance->engine);

    instance->context = context;
    effectHostInit(&instance->engine);
    instance->effectLive = 1;
    parameterDefaults(instance->paramValues);
    parameterDefaults(instance->paramValuesSync);
    instance->sampleRate = 0.0f;
    syncLockInit(&instance->syncLock);
    instance->synced = 1;
    instance->syncFromState = 0;
    instance->syncPosts.store(0, std::memory_order_relaxed);
    instance->syncPostsSeen = 0;
    instance->audioAhead = 0;
    instance->busesActive = 0;
    instance->inputBusActive = 0;
    instance->outputBusActive = 0;
    return Steinberg_kResultOk;
}

Steinberg_tresult pluginTerminate(void* self) {
    pluginInstance* instance = pluginFromIComponent(self);
    instance->context = nullptr;
    if (instance->effectLive) {
        effectHostFini(&instance->engine);
        instance->effectLive = 0;
    }
    return Steinberg_kResultOk;
}

Steinberg_tresult pluginGetControllerClassId(void*, Steinberg_TUID classId) {
    if (!classId) return Steinberg_kResultFalse;
    memcpy(classId, dataControllerCID, sizeof(Steinberg_TUID));
    return Steinberg_kResultOk;
}

Steinberg_tresult pluginSetIoMode(void*, Steinberg_Vst_IoMode) { return Steinberg_kNotImplemented; }

// Every activation gets a fresh, cleared block sized for the sample rate;
// the previous block goes on activation and deactivation alike.
Steinberg_tresult pluginSetActive(void* self, Steinberg_TBool state) {
    pluginInstance* instance = pluginFromIComponent(self);
    // Before initialize or after terminate the engine holds no memory, and
    // there is no effect to prepare.
    if (instance->effectLive) effectHostDeactivate(&instance->engine);
    if (!state) return Steinberg_kResultOk;
    if (!instance->effectLive) return Steinberg_kResultFalse;

    instance->busesActive = instance->inputBusActive && instance->outputBusActive ? 1 : 0;
    // The read-only rows are reported afresh after each activation.
    for (int i = 0; i < dataParameterCount; ++i) instance->outputUnsent[i] = 1;
    return effectHostActivate(&instance->engine, instance->sampleRate) ? Steinberg_kResultOk
                                                                       : Steinberg_kOutOfMemory;
}

Steinberg_tresult pluginCanProcessSampleSize(void*, Steinberg_int32 symbolicSampleSize) {
    return symbolicSampleSize == Steinberg_Vst_SymbolicSampleSizes_kSample32 ? Steinberg_kResultTrue
                                                                             : Steinberg_kNotImplemented;
}

Steinberg_uint32 pluginGetLatencySamples(void* self) {
    return pluginFromIAudioProcessor(self)->engine.latencySamples;
}

// The rate waits in sampleRate for the next activation.
Steinberg_tresult pluginSetupProcessing(void* self, Steinberg_Vst_ProcessSetup* setup) {
    if (!setup) return Steinberg_kInvalidArgument;
    pluginFromIAudioProcessor(self)->sampleRate = static_cast<float>(setup->sampleRate);
    return Steinberg_kResultOk;
}

Steinberg_tresult pluginSetProcessing(void*, Steinberg_TBool) { return Steinberg_kNotImplemented; }

Steinberg_uint32 pluginGetTailSamples(void* self) {
    return pluginFromIAudioProcessor(self)->engine.tailSamples;
}

Steinberg_uint32 pluginGetProcessContextRequirements(void*) { return 0; }

}  // extern "C"
