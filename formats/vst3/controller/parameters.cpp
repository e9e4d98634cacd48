// The controller's parameter model: the "Delay" record, the mapping between
// normalized and plain values, the stored plain value, and taking that value
// over from the component's saved state.
#include <stdlib.h>
#include <string.h>

#include "controller/controller.h"
#include "delay_parameter.h"
#include "state_stream.h"

extern "C" {

// Takes the value from the component's state record. A stream of 4 bytes or
// more is accepted and only its first 4 are read; a shorter one or a NaN is
// refused and the value stays.
Steinberg_tresult controllerSetComponentState(void* face, Steinberg_IBStream* stream) {
    controllerInstance* c = controllerFromIEditController(face);
    float stored;
    if (!stream || !stateReadDelayValue(stream, false, &stored)) return Steinberg_kResultFalse;
    c->parameters[0] = delayClampPlain(static_cast<double>(stored));
    return Steinberg_kResultOk;
}

Steinberg_int32 controllerGetParameterCount(void*) { return dataParameterCount; }

// The whole record, the zero-filled tails of its texts included.
Steinberg_tresult controllerGetParameterInfo(void*, Steinberg_int32 index,
                                             Steinberg_Vst_ParameterInfo* info) {
    if (index < 0 || index >= dataParameterCount) return Steinberg_kResultFalse;
    memcpy(info, &parameterInfo[index], sizeof *info);
    return Steinberg_kResultOk;
}

// The mappings ignore the id and clamp nothing.
Steinberg_Vst_ParamValue controllerNormalizedParamToPlain(void*, Steinberg_Vst_ParamID,
                                                          Steinberg_Vst_ParamValue value) {
    return delayPlainFromNormalized(value);
}

Steinberg_Vst_ParamValue controllerPlainParamToNormalized(void*, Steinberg_Vst_ParamID,
                                                          Steinberg_Vst_ParamValue value) {
    return delayNormalizedFromPlain(value);
}

// There is one parameter; every id reads it.
Steinberg_Vst_ParamValue controllerGetParamNormalized(void* face, Steinberg_Vst_ParamID) {
    return delayNormalizedFromPlain(controllerFromIEditController(face)->parameters[0]);
}

// Only this entry checks the id. A NaN passes the clamp and is stored.
Steinberg_tresult controllerSetParamNormalized(void* face, Steinberg_Vst_ParamID id,
                                               Steinberg_Vst_ParamValue value) {
    if (id != dataDelayParamId) return Steinberg_kResultFalse;
    controllerFromIEditController(face)->parameters[0] = delayClampPlain(delayPlainFromNormalized(value));
    return Steinberg_kResultOk;
}

}  // extern "C"
