// Creation of the audio component, its three function tables, the routing
// of interface queries and the reference count the three interfaces share.
#include <stdlib.h>

#include <new>

#include "component/component.h"
#include "module/instances.h"
#include "uid_compare.h"

// Builds the component record and gives it its interface identity and lifetime. pluginCreate
// allocates the record, points its first three fields at the constant tables and returns the
// address of the first. A host call then enters through a table slot, where a thin wrapper turns
// the interface pointer back into the record and forwards to one shared query, add or release
// function. All three interfaces count on the same refCount, so the record lives until the last
// reference through any of them is released.
Steinberg_tresult pluginQueryInterface(pluginInstance* instance, const Steinberg_TUID iid, void** obj) {
    if (!obj) return Steinberg_kInvalidArgument;
    void* face = nullptr;
    // A null iid leaves face null, so the caller gets a null pointer and kNoInterface, as for an
    // unknown id.
    if (iid) {
        // FUnknown yields this same address whichever interface is asked, which lets a host
        // compare two FUnknown pointers to tell whether they are one object.
        if (uidEquals(iid, Steinberg_FUnknown_iid) || uidEquals(iid, Steinberg_IPluginBase_iid) ||
            uidEquals(iid, Steinberg_Vst_IComponent_iid))
            face = &instance->vtblIComponent;
        else if (uidEquals(iid, Steinberg_Vst_IAudioProcessor_iid))
            face = &instance->vtblIAudioProcessor;
        else if (uidEquals(iid, Steinberg_Vst_IProcessContextRequirements_iid))
            face = &instance->vtblIProcessContextRequirements;
    }
    *obj = face;
    if (!face) return Steinberg_kNoInterface;
    // The new reference belongs to the caller. Relaxed order is enough because the caller already
    // holds a reference that keeps the record alive.
    instance->refCount.fetch_add(1, std::memory_order_relaxed);
    return Steinberg_kResultOk;
}

namespace {

Steinberg_uint32 pluginAddRef(pluginInstance* instance) {
    // fetch_add returns the value before the addition: with one reference held it yields 1, and
    // the call returns 2.
    return instance->refCount.fetch_add(1, std::memory_order_relaxed) + 1;
}

// The last release gives the record back and nothing else: terminate and
// setActive(false) have already freed the delay memory and ended the effect.
Steinberg_uint32 pluginRelease(pluginInstance* instance) {
    // Release order publishes this thread's writes to the record; acquire order lets the thread
    // that drops the last reference see them all before it destroys the record.
    const Steinberg_uint32 count = instance->refCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (count == 0) {
        // Placement new on a calloc block needs the destructor called by hand and then free;
        // delete would not match the allocation.
        instance->~pluginInstance();
        free(instance);
    }
    return count;
}

}  // namespace

extern "C" {

static Steinberg_tresult pluginIComponentQueryInterface(void* self, const Steinberg_TUID iid, void** obj) {
    return pluginQueryInterface(pluginFromIComponent(self), iid, obj);
}
static Steinberg_uint32 pluginIComponentAddRef(void* self) {
    return pluginAddRef(pluginFromIComponent(self));
}
static Steinberg_uint32 pluginIComponentRelease(void* self) {
    return pluginRelease(pluginFromIComponent(self));
}

// Here self is the address of the second table field, one pointer past the record's start, so the
// IComponent conversion would give a wrong record.
static Steinberg_tresult pluginIAudioProcessorQueryInterface(void* self, const Steinberg_TUID iid,
                                                             void** obj) {
    return pluginQueryInterface(pluginFromIAudioProcessor(self), iid, obj);
}
static Steinberg_uint32 pluginIAudioProcessorAddRef(void* self) {
    return pluginAddRef(pluginFromIAudioProcessor(self));
}
static Steinberg_uint32 pluginIAudioProcessorRelease(void* self) {
    return pluginRelease(pluginFromIAudioProcessor(self));
}

static Steinberg_tresult pluginIProcessContextRequirementsQueryInterface(void* self, const Steinberg_TUID iid,
                                                                         void** obj) {
    return pluginQueryInterface(pluginFromIProcessContextRequirements(self), iid, obj);
}
static Steinberg_uint32 pluginIProcessContextRequirementsAddRef(void* self) {
    return pluginAddRef(pluginFromIProcessContextRequirements(self));
}
static Steinberg_uint32 pluginIProcessContextRequirementsRelease(void* self) {
    return pluginRelease(pluginFromIProcessContextRequirements(self));
}

// Slots are filled by position and must keep the interface's order: the three FUnknown functions,
// then initialize and terminate, then IComponent's own.
static const Steinberg_Vst_IComponentVtbl pluginVtblIComponent = {
    pluginIComponentQueryInterface,
    pluginIComponentAddRef,
    pluginIComponentRelease,
    pluginInitialize,
    pluginTerminate,
    pluginGetControllerClassId,
    pluginSetIoMode,
    pluginGetBusCount,
    pluginGetBusInfo,
    pluginGetRoutingInfo,
    pluginActivateBus,
    pluginSetActive,
    pluginSetState,
    pluginGetState,
};

static const Steinberg_Vst_IAudioProcessorVtbl pluginVtblIAudioProcessor = {
    pluginIAudioProcessorQueryInterface,
    pluginIAudioProcessorAddRef,
    pluginIAudioProcessorRelease,
    pluginSetBusArrangements,
    pluginGetBusArrangement,
    pluginCanProcessSampleSize,
    pluginGetLatencySamples,
    pluginSetupProcessing,
    pluginSetProcessing,
    pluginProcess,
    pluginGetTailSamples,
};

static const Steinberg_Vst_IProcessContextRequirementsVtbl pluginVtblIProcessContextRequirements = {
    pluginIProcessContextRequirementsQueryInterface,
    pluginIProcessContextRequirementsAddRef,
    pluginIProcessContextRequirementsRelease,
    pluginGetProcessContextRequirements,
};

}  // extern "C"

// The record is constructed zeroed (its atomics and the engine as objects),
// so that even calls the host makes before initialize find no lock held, no
// delay memory, no effect and inactive buses; initialize gives every field
// its first value.
Steinberg_Vst_IComponent* pluginCreate(void) {
    void* block = calloc(1, sizeof(pluginInstance));
    if (!block) return nullptr;
    // The empty parentheses matter: they value-initialise the record, whereas without them plain
    // fields would have indeterminate values despite calloc.
    pluginInstance* instance = new (block) pluginInstance();
    instance->vtblIComponent = &pluginVtblIComponent;
    instance->vtblIAudioProcessor = &pluginVtblIAudioProcessor;
    instance->vtblIProcessContextRequirements = &pluginVtblIProcessContextRequirements;
    // This first reference is the caller's, so one release without any further query or add frees
    // the record.
    instance->refCount.store(1, std::memory_order_relaxed);
    // pluginInitialize refuses a record whose context is set, so it must start out null.
    instance->context = nullptr;
    return reinterpret_cast<Steinberg_Vst_IComponent*>(&instance->vtblIComponent);
}
