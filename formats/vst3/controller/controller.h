// The edit controller: the object the host's user-interface side talks to.
// It describes the parameter table's rows, converts their values and texts, mirrors
// the component's saved state and keeps the host's component handler. It
// offers IEditController and IMidiMapping through one shared reference count.
//
// The record is plain data; the entries below are the function-table slots,
// split by concern over controller/instance.cpp (object, lifecycle, handler),
// controller/parameters.cpp (parameter model), controller/value_text.cpp
// (value text) and controller/tchar_text.cpp (the text form itself). Calls come from one host thread at a time; nothing locks.
#ifndef VT_CONTROLLER_H
#define VT_CONTROLLER_H

#include <stddef.h>

#include "metadata.h"
#include "vst3.h"

struct controllerInstance {
    // The object's address is its IEditController (and FUnknown, IPluginBase) face.
    const Steinberg_Vst_IEditControllerVtbl* vtblIEditController;
    // The address of this field is the IMidiMapping face.
    const Steinberg_Vst_IMidiMappingVtbl* vtblIMidiMapping;
    Steinberg_uint32 refCount;  // shared by both faces; 1 at creation
    // Set by initialize, cleared by terminate; no reference is held and
    // nothing calls it: it only marks the object as initialized.
    Steinberg_FUnknown* context;
    // Plain value of each parameter in its unit; each row's default from
    // creation and from initialize on, as the component starts.
    double parameters[dataParameterCount];
    // The handler last set by the host, with one reference held while stored.
    Steinberg_Vst_IComponentHandler* componentHandler;
};

// Every row's default, clamped as a stored value is.
inline void controllerSetDefaults(controllerInstance* c) {
    for (int i = 0; i < dataParameterCount; ++i)
        c->parameters[i] = parameterClampPlain(dataParameters[i], dataParameters[i].defaultValue);
}

// The object behind the IEditController face.
inline controllerInstance* controllerFromIEditController(void* face) {
    return static_cast<controllerInstance*>(face);
}

// The object behind the IMidiMapping face: one table field back.
inline controllerInstance* controllerFromIMidiMapping(void* face) {
    return reinterpret_cast<controllerInstance*>(static_cast<char*>(face) -
                                                 offsetof(controllerInstance, vtblIMidiMapping));
}

extern "C" {

// Parameter model (controller/parameters.cpp).
Steinberg_tresult controllerSetComponentState(void* face, Steinberg_IBStream* stream);
Steinberg_int32 controllerGetParameterCount(void* face);
Steinberg_tresult controllerGetParameterInfo(void* face, Steinberg_int32 index,
                                             Steinberg_Vst_ParameterInfo* info);
Steinberg_Vst_ParamValue controllerNormalizedParamToPlain(void* face, Steinberg_Vst_ParamID id,
                                                          Steinberg_Vst_ParamValue value);
Steinberg_Vst_ParamValue controllerPlainParamToNormalized(void* face, Steinberg_Vst_ParamID id,
                                                          Steinberg_Vst_ParamValue value);
Steinberg_Vst_ParamValue controllerGetParamNormalized(void* face, Steinberg_Vst_ParamID id);
Steinberg_tresult controllerSetParamNormalized(void* face, Steinberg_Vst_ParamID id,
                                               Steinberg_Vst_ParamValue value);

// Value text (controller/value_text.cpp).
Steinberg_tresult controllerGetParamStringByValue(void* face, Steinberg_Vst_ParamID id,
                                                  Steinberg_Vst_ParamValue valueNormalized,
                                                  Steinberg_Vst_TChar* string);
Steinberg_tresult controllerGetParamValueByString(void* face, Steinberg_Vst_ParamID id,
                                                  Steinberg_Vst_TChar* string,
                                                  Steinberg_Vst_ParamValue* valueNormalized);

}  // extern "C"

#endif
