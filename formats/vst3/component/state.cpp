// The component's saved state: the plain values of the parameter table's
// rows as the state record holds them (state_record.h), exchanged with the
// audio thread only under syncLock. The lock is
// held just for the few loads and stores; every stream call, allocation and
// release happens outside it, so a slow host stream never holds up a block.
#include <stdlib.h>

#include "component/component.h"
#include "parameter_table.h"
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

// Any binary32 but NaN is a value; each is stored clamped to its row's
// range, and the audio thread takes them over at its next pass that gets
// the lock.
Steinberg_tresult pluginSetState(void* self, Steinberg_IBStream* stream) {
    pluginInstance* instance = pluginFromIComponent(self);
    float values[dataParameterCount];
    if (!stream || !stateReadValues(stream, true, values)) return Steinberg_kResultFalse;

    syncLockTake(&instance->syncLock);
    instance->synced = 0;
    for (int i = 0; i < dataParameterCount; ++i) instance->paramValuesSync[i] = values[i];
    instance->syncFromState = 1;
    instance->syncPosts.fetch_add(1, std::memory_order_relaxed);
    VT_STATE_LOCK_HELD(instance);
    syncLockRelease(&instance->syncLock);
    return Steinberg_kResultOk;
}

// Saves the exchange values as they stand and asks the audio thread to bring
// the exchange up to date at its next pass. One write; only its count counts.
Steinberg_tresult pluginGetState(void* self, Steinberg_IBStream* stream) {
    pluginInstance* instance = pluginFromIComponent(self);
    if (!stream) return Steinberg_kResultFalse;
    const stateTable table = stateTableOfPlugin();
    const Steinberg_int32 size = static_cast<Steinberg_int32>(stateRecordSize(table));
    void* block = malloc(static_cast<size_t>(size));
    if (!block) return Steinberg_kResultFalse;

    float saved[dataParameterCount];
    syncLockTake(&instance->syncLock);
    instance->synced = 0;
    instance->syncPosts.fetch_add(1, std::memory_order_relaxed);
    for (int i = 0; i < dataParameterCount; ++i) saved[i] = instance->paramValuesSync[i];
    VT_STATE_LOCK_HELD(instance);
    syncLockRelease(&instance->syncLock);
    stateRecordEncode(table, saved, static_cast<unsigned char*>(block));

    Steinberg_int32 written = 0;
    stream->lpVtbl->write(stream, block, size, &written);
    free(block);
    return written == size ? Steinberg_kResultOk : Steinberg_kResultFalse;
}

}  // extern "C"
