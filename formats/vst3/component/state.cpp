// The component's saved state: the plain "Delay" value in ms as a 4-byte
// binary32, exchanged with the audio thread only under syncLock. The lock is
// held just for the few loads and stores; every stream call, allocation and
// release happens outside it, so a slow host stream never holds up a block.
#include <stdlib.h>

#include "component/component.h"
#include "delay_parameter.h"
#include "state_stream.h"

#ifdef VT_COMPONENT_TEST_BUILD
// Test builds of these sources run test code at the moment a state call holds
// the lock, to show what a block arriving then does. Modules have no hook.
void (*componentTestStateLockHeld)(pluginInstance*) = nullptr;
#define VT_STATE_LOCK_HELD(instance) \
    if (componentTestStateLockHeld) componentTestStateLockHeld(instance)
#else
#define VT_STATE_LOCK_HELD(instance) ((void)0)
#endif

extern "C" {

// Any binary32 but NaN is a state; it is stored clamped to 0..1000 ms, and
// the audio thread takes it over at its next pass that gets the lock.
Steinberg_tresult pluginSetState(void* self, Steinberg_IBStream* stream) {
    pluginInstance* instance = pluginFromIComponent(self);
    float value;
    if (!stream || !stateReadDelayValue(stream, true, &value)) return Steinberg_kResultFalse;
    const float plain = static_cast<float>(delayClampPlain(value));

    syncLockTake(&instance->syncLock);
    instance->synced = 0;
    instance->paramValuesSync[0] = plain;
    instance->syncFromState = 1;
    instance->syncPosts.fetch_add(1, std::memory_order_relaxed);
    VT_STATE_LOCK_HELD(instance);
    syncLockRelease(&instance->syncLock);
    return Steinberg_kResultOk;
}

// Saves the exchange value as it stands and asks the audio thread to bring
// the exchange up to date at its next pass. One write; only its count counts.
Steinberg_tresult pluginGetState(void* self, Steinberg_IBStream* stream) {
    pluginInstance* instance = pluginFromIComponent(self);
    if (!stream) return Steinberg_kResultFalse;
    void* block = malloc(stateRecordSize);
    if (!block) return Steinberg_kResultFalse;

    syncLockTake(&instance->syncLock);
    instance->synced = 0;
    instance->syncPosts.fetch_add(1, std::memory_order_relaxed);
    const float saved = instance->paramValuesSync[0];
    VT_STATE_LOCK_HELD(instance);
    syncLockRelease(&instance->syncLock);
    stateRecordEncode(saved, static_cast<unsigned char*>(block));

    Steinberg_int32 written = 0;
    stream->lpVtbl->write(stream, block, stateRecordSize, &written);
    free(block);
    return written == stateRecordSize ? Steinberg_kResultOk : Steinberg_kResultFalse;
}

}  // extern "C"
