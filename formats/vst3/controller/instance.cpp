// The edit controller's object: creation, interface routing, the shared
// reference count, initialize and terminate, the component handler, and the
// optional calls it does not offer (own state, editor view, MIDI mapping).
#include <stdlib.h>

#include "controller/controller.h"
#include "module/instances.h"
#include "uid_compare.h"

namespace {

// One routing for both faces, so every face answers alike.
Steinberg_tresult controllerQueryInterface(controllerInstance* c, const Steinberg_TUID iid, void** obj) {
    if (uidEquals(iid, Steinberg_FUnknown_iid) || uidEquals(iid, Steinberg_IPluginBase_iid) ||
        uidEquals(iid, Steinberg_Vst_IEditController_iid)) {
        *obj = &c->vtblIEditController;
    } else if (uidEquals(iid, Steinberg_Vst_IMidiMapping_iid)) {
        *obj = &c->vtblIMidiMapping;
    } else {
        *obj = nullptr;
        return Steinberg_kNoInterface;
    }
    c->refCount += 1;
    return Steinberg_kResultOk;
}

Steinberg_uint32 controllerAddRef(controllerInstance* c) { return c->refCount += 1; }

Steinberg_uint32 controllerRelease(controllerInstance* c) {
    Steinberg_uint32 count = c->refCount -= 1;
    if (count == 0) {
        // The stored handler's reference is ours; give it back with the object.
        if (c->componentHandler) c->componentHandler->lpVtbl->release(c->componentHandler);
        free(c);
    }
    return count;
}

}  // namespace

extern "C" {

static Steinberg_tresult controllerIEditControllerQueryInterface(void* face, const Steinberg_TUID iid,
                                                                 void** obj) {
    return controllerQueryInterface(controllerFromIEditController(face), iid, obj);
}
static Steinberg_uint32 controllerIEditControllerAddRef(void* face) {
    return controllerAddRef(controllerFromIEditController(face));
}
static Steinberg_uint32 controllerIEditControllerRelease(void* face) {
    return controllerRelease(controllerFromIEditController(face));
}

static Steinberg_tresult controllerIMidiMappingQueryInterface(void* face, const Steinberg_TUID iid,
                                                              void** obj) {
    return controllerQueryInterface(controllerFromIMidiMapping(face), iid, obj);
}
static Steinberg_uint32 controllerIMidiMappingAddRef(void* face) {
    return controllerAddRef(controllerFromIMidiMapping(face));
}
static Steinberg_uint32 controllerIMidiMappingRelease(void* face) {
    return controllerRelease(controllerFromIMidiMapping(face));
}

// Every parameter at its default, as the component starts.
static void controllerSetDefaults(controllerInstance* c) {
    for (int i = 0; i < dataParameterCount; ++i)
        c->parameters[i] = parameterClampPlain(dataParameters[i], dataParameters[i].defaultValue);
}

// A null context is stored too: the object then stays uninitialized.
static Steinberg_tresult controllerInitialize(void* face, Steinberg_FUnknown* context) {
    controllerInstance* c = controllerFromIEditController(face);
    if (c->context) return Steinberg_kResultFalse;
    c->context = context;
    controllerSetDefaults(c);
    return Steinberg_kResultOk;
}

// Parameter values and the handler stay as they are.
static Steinberg_tresult controllerTerminate(void* face) {
    controllerFromIEditController(face)->context = nullptr;
    return Steinberg_kResultOk;
}

// The controller has no state of its own; it mirrors the component's.
static Steinberg_tresult controllerSetState(void*, Steinberg_IBStream*) { return Steinberg_kNotImplemented; }
static Steinberg_tresult controllerGetState(void*, Steinberg_IBStream*) { return Steinberg_kNotImplemented; }

// Keeps one reference on the stored handler. The old one is released before
// the new one is stored; setting the stored handler again changes nothing.
// The handler is kept for the host's sake but never called.
static Steinberg_tresult controllerSetComponentHandler(void* face, Steinberg_Vst_IComponentHandler* handler) {
    controllerInstance* c = controllerFromIEditController(face);
    if (handler == c->componentHandler) return Steinberg_kResultOk;
    if (c->componentHandler) c->componentHandler->lpVtbl->release(c->componentHandler);
    c->componentHandler = handler;
    if (handler) handler->lpVtbl->addRef(handler);
    return Steinberg_kResultOk;
}

// There is no editor view.
static void* controllerCreateView(void*, Steinberg_FIDString) { return nullptr; }

// No MIDI controller drives the parameter; *id is left as it is.
static Steinberg_tresult controllerGetMidiControllerAssignment(void*, Steinberg_int32, Steinberg_int16,
                                                               Steinberg_Vst_CtrlNumber,
                                                               Steinberg_Vst_ParamID*) {
    return Steinberg_kInvalidArgument;
}

static const Steinberg_Vst_IEditControllerVtbl controllerVtblIEditController = {
    controllerIEditControllerQueryInterface,
    controllerIEditControllerAddRef,
    controllerIEditControllerRelease,
    controllerInitialize,
    controllerTerminate,
    controllerSetComponentState,
    controllerSetState,
    controllerGetState,
    controllerGetParameterCount,
    controllerGetParameterInfo,
    controllerGetParamStringByValue,
    controllerGetParamValueByString,
    controllerNormalizedParamToPlain,
    controllerPlainParamToNormalized,
    controllerGetParamNormalized,
    controllerSetParamNormalized,
    controllerSetComponentHandler,
    controllerCreateView,
};

static const Steinberg_Vst_IMidiMappingVtbl controllerVtblIMidiMapping = {
    controllerIMidiMappingQueryInterface,
    controllerIMidiMappingAddRef,
    controllerIMidiMappingRelease,
    controllerGetMidiControllerAssignment,
};

}  // extern "C"

// The parameter functions answer in every state, so the values start at
// their defaults here already rather than holding whatever the heap left
// before initialize.
Steinberg_Vst_IEditController* controllerCreate(void) {
    controllerInstance* c = static_cast<controllerInstance*>(malloc(sizeof(controllerInstance)));
    if (!c) return nullptr;
    c->vtblIEditController = &controllerVtblIEditController;
    c->vtblIMidiMapping = &controllerVtblIMidiMapping;
    c->refCount = 1;
    c->context = nullptr;
    c->componentHandler = nullptr;
    controllerSetDefaults(c);
    return reinterpret_cast<Steinberg_Vst_IEditController*>(&c->vtblIEditController);
}
