// The component's lifecycle: initialize and terminate, processing setup,
// activation with the delay memory, and the fixed answers about sample
// size, latency, tail and process context.
#include <stdlib.h>
#include <string.h>

#include "component/component.h"
#include "delay_parameter.h"
#include "delay_tail.h"

namespace {

void releaseDelayMemory(pluginInstance* instance) {
    if (instance->mem) {
        free(instance->mem);
        instance->mem = nullptr;
    }
}

}  // namespace

extern "C" {

Steinberg_tresult pluginInitialize(void* self, Steinberg_FUnknown* context) {
    pluginInstance* instance = pluginFromIComponent(self);
    if (instance->context) return Steinberg_kResultFalse;
    // After an initialize with a null context a further one is allowed; it
    // must not leak the block or build a second effect over a live one.
    if (instance->effectLive) delayEffectFini(&instance->effect);
    releaseDelayMemory(instance);

    instance->context = context;
    delayEffectInit(&instance->effect);
    instance->effectLive = 1;
    for (int i = 0; i < dataParameterCount; ++i) {
        const float defaultPlain = static_cast<float>(
            delayClampPlain(delayPlainFromNormalized(parameterInfo[i].defaultNormalizedValue)));
        instance->paramValues[i] = defaultPlain;
        instance->paramValuesSync[i] = defaultPlain;
    }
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
    instance->tailSamples = 0;
    return Steinberg_kResultOk;
}

Steinberg_tresult pluginTerminate(void* self) {
    pluginInstance* instance = pluginFromIComponent(self);
    instance->context = nullptr;
    if (instance->effectLive) {
        delayEffectFini(&instance->effect);
        instance->effectLive = 0;
    }
    releaseDelayMemory(instance);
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
    releaseDelayMemory(instance);
    if (!state) return Steinberg_kResultOk;
    // Before initialize or after terminate there is no effect to prepare.
    if (!instance->effectLive) return Steinberg_kResultFalse;

    instance->busesActive = instance->inputBusActive && instance->outputBusActive ? 1 : 0;
    delayEffectSetSampleRate(&instance->effect, instance->sampleRate);
    const uint64_t bytes = delayEffectMemReq(&instance->effect);
    if (bytes != 0) {
        if (bytes > SIZE_MAX) return Steinberg_kOutOfMemory;
        void* block = malloc(static_cast<size_t>(bytes));
        if (!block) return Steinberg_kOutOfMemory;
        instance->mem = block;
        delayEffectMemSet(&instance->effect, block);
    }
    delayEffectReset(&instance->effect);
    instance->tailSamples = delayTailSamples(delayEffectMemReq(&instance->effect), instance->sampleRate);
    return Steinberg_kResultOk;
}

Steinberg_tresult pluginCanProcessSampleSize(void*, Steinberg_int32 symbolicSampleSize) {
    return symbolicSampleSize == Steinberg_Vst_SymbolicSampleSizes_kSample32 ? Steinberg_kResultTrue
                                                                             : Steinberg_kNotImplemented;
}

Steinberg_uint32 pluginGetLatencySamples(void*) { return 0; }

// The rate waits in sampleRate for the next activation.
Steinberg_tresult pluginSetupProcessing(void* self, Steinberg_Vst_ProcessSetup* setup) {
    if (!setup) return Steinberg_kInvalidArgument;
    pluginFromIAudioProcessor(self)->sampleRate = static_cast<float>(setup->sampleRate);
    return Steinberg_kResultOk;
}

Steinberg_tresult pluginSetProcessing(void*, Steinberg_TBool) { return Steinberg_kNotImplemented; }

Steinberg_uint32 pluginGetTailSamples(void* self) { return pluginFromIAudioProcessor(self)->tailSamples; }

Steinberg_uint32 pluginGetProcessContextRequirements(void*) { return 0; }

}  // extern "C"
