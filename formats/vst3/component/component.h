// The audio component: one record on the C heap with three interfaces
// (IComponent, IAudioProcessor, IProcessContextRequirements). Each interface
// pointer is the address of its table field, so a table function finds the
// record from that field's fixed position. The functions of the three tables
// live in the component/*.cpp files by concern.
#ifndef VT_COMPONENT_H
#define VT_COMPONENT_H

#include <stdint.h>

#include <atomic>

#include "effect_host.h"
#include "metadata.h"
#include "sync_lock.h"
#include "vst3.h"

// The host's values for one parameter pass, one slot per row of the table:
// whether a point applies, and its plain value as it would be stored (the
// clamped value rounded to single precision).
struct paramPass {
    bool has[dataParameterCount];
    float plain[dataParameterCount];
};

// Whether the table has a read-only row (a meter) for the process call to report.
constexpr bool parameterTableHasReadOnly() {
    for (int i = 0; i < dataParameterCount; ++i)
        if (!parameterIsWritable(dataParameters[i])) return true;
    return false;
}
constexpr bool pluginHasOutputParameters = parameterTableHasReadOnly();

struct pluginInstance {
    // The three interfaces, in this order; the first is also FUnknown and
    // IPluginBase and is the pointer the factory hands out.
    const Steinberg_Vst_IComponentVtbl* vtblIComponent;
    const Steinberg_Vst_IAudioProcessorVtbl* vtblIAudioProcessor;
    const Steinberg_Vst_IProcessContextRequirementsVtbl* vtblIProcessContextRequirements;
    // Shared by the three interfaces. Atomic, since hosts may hand references
    // between threads; the increments need no runtime library.
    std::atomic<uint32_t> refCount;
    // The host's context, kept without a reference and never called.
    Steinberg_FUnknown* context;
    // The effect, its delay memory (null while not active) and its tail;
    // initialised at initialize and finalised at terminate.
    effectHost engine;
    // Sample rate from setupProcessing; the effect gets it at activation.
    float sampleRate;
    // Plain values as the audio thread gave them to the effect.
    float paramValues[dataParameterCount];
    // Exchange copy shared with the state calls, under syncLock.
    float paramValuesSync[dataParameterCount];
    syncLockFlag syncLock;
    // 1: the two copies need no reconciliation. Under syncLock.
    uint8_t synced;
    // 1: setState wrote paramValuesSync; the audio side takes it over. Under syncLock.
    uint8_t syncFromState;
    // State calls count themselves here while they hold syncLock; the audio
    // thread compares it, with one relaxed load, against the count it last
    // saw under the lock, and leaves the lock alone while nothing was posted.
    std::atomic<uint32_t> syncPosts;
    // Audio thread only: the count of state calls seen under the lock, and 1
    // while paramValues holds a change that a pass without the lock kept from
    // paramValuesSync and the effect.
    uint32_t syncPostsSeen;
    uint8_t audioAhead;
    // Audio thread only: each read-only row's value last reported to the
    // host, and 1 where none was reported since the last activation.
    float outputSent[dataParameterCount];
    uint8_t outputUnsent[dataParameterCount];
    // Both buses were active at the last activation.
    uint8_t busesActive;
    // The TBool last given to activateBus for each bus; non-zero is active.
    uint8_t inputBusActive;
    uint8_t outputBusActive;
    // 1 between effectHostInit and effectHostFini, so that calls outside the
    // host's calling order never reach an effect that does not exist.
    uint8_t effectLive;
};

// The record behind each interface pointer.
inline pluginInstance* pluginFromIComponent(void* self) { return static_cast<pluginInstance*>(self); }
inline pluginInstance* pluginFromIAudioProcessor(void* self) {
    return reinterpret_cast<pluginInstance*>(static_cast<char*>(self) - sizeof(void*));
}
inline pluginInstance* pluginFromIProcessContextRequirements(void* self) {
    return reinterpret_cast<pluginInstance*>(static_cast<char*>(self) - 2 * sizeof(void*));
}

// What the three queryInterface entries forward to.
Steinberg_tresult pluginQueryInterface(pluginInstance* instance, const Steinberg_TUID iid, void** obj);

// The part of a parameter pass that has something to do: reconciles the
// exchange when it gets the lock and something asks for it, then applies the
// host's points.
void processParamsExchange(pluginInstance* instance, const paramPass& pass);

// One parameter pass, before the block with the points' before values, after
// it with the after values; inline up to the test that finds nothing to
// exchange (no new value from the host, no state call since the last pass
// that held the lock, no change kept back), which is what most calls find.
// The host's value is compared as it would be stored, in single precision:
// a point that rounds to the stored value changes nothing. A NaN never comes
// from the queues.
inline void processParams(pluginInstance* instance, const paramPass& pass) {
    bool change = false;
    for (int i = 0; i < dataParameterCount; ++i)
        change = change || (pass.has[i] && pass.plain[i] != instance->paramValues[i]);
    const bool posted = instance->syncPosts.load(std::memory_order_relaxed) != instance->syncPostsSeen;
    if (change || posted || instance->audioAhead) processParamsExchange(instance, pass);
}

extern "C" {

// IComponent, beyond FUnknown (component/lifecycle.cpp, component/buses.cpp, component/state.cpp).
Steinberg_tresult pluginInitialize(void* self, Steinberg_FUnknown* context);
Steinberg_tresult pluginTerminate(void* self);
Steinberg_tresult pluginGetControllerClassId(void* self, Steinberg_TUID classId);
Steinberg_tresult pluginSetIoMode(void* self, Steinberg_Vst_IoMode mode);
Steinberg_int32 pluginGetBusCount(void* self, Steinberg_Vst_MediaType type, Steinberg_Vst_BusDirection dir);
Steinberg_tresult pluginGetBusInfo(void* self, Steinberg_Vst_MediaType type, Steinberg_Vst_BusDirection dir,
                                   Steinberg_int32 index, Steinberg_Vst_BusInfo* bus);
Steinberg_tresult pluginGetRoutingInfo(void* self, Steinberg_Vst_RoutingInfo* inInfo,
                                       Steinberg_Vst_RoutingInfo* outInfo);
Steinberg_tresult pluginActivateBus(void* self, Steinberg_Vst_MediaType type, Steinberg_Vst_BusDirection dir,
                                    Steinberg_int32 index, Steinberg_TBool state);
Steinberg_tresult pluginSetActive(void* self, Steinberg_TBool state);
Steinberg_tresult pluginSetState(void* self, Steinberg_IBStream* state);
Steinberg_tresult pluginGetState(void* self, Steinberg_IBStream* state);

// IAudioProcessor, beyond FUnknown (component/buses.cpp, component/lifecycle.cpp, component/process.cpp).
Steinberg_tresult pluginSetBusArrangements(void* self, Steinberg_Vst_SpeakerArrangement* inputs,
                                           Steinberg_int32 numIns, Steinberg_Vst_SpeakerArrangement* outputs,
                                           Steinberg_int32 numOuts);
Steinberg_tresult pluginGetBusArrangement(void* self, Steinberg_Vst_BusDirection dir, Steinberg_int32 index,
                                          Steinberg_Vst_SpeakerArrangement* arr);
Steinberg_tresult pluginCanProcessSampleSize(void* self, Steinberg_int32 symbolicSampleSize);
Steinberg_uint32 pluginGetLatencySamples(void* self);
Steinberg_tresult pluginSetupProcessing(void* self, Steinberg_Vst_ProcessSetup* setup);
Steinberg_tresult pluginSetProcessing(void* self, Steinberg_TBool state);
Steinberg_tresult pluginProcess(void* self, Steinberg_Vst_ProcessData* data);
Steinberg_uint32 pluginGetTailSamples(void* self);

// IProcessContextRequirements, beyond FUnknown (component/lifecycle.cpp).
Steinberg_uint32 pluginGetProcessContextRequirements(void* self);

}  // extern "C"

#endif
