// The controller's parameter model: the records of the parameter table, the
// mapping between normalized and plain values, the stored plain values, and
// taking those values over from the component's saved state.
#include <stdlib.h>
#include <string.h>

#include "controller/controller.h"
#include "parameter_table.h"
#include "state_stream.h"

namespace {

// The row an id names; ids the table does not hold read and map as its
// first row, as every id did when the table had one row.
int rowForMapping(Steinberg_Vst_ParamID id) {
    const int row = parameterIndexFromId(id);
    return row < 0 ? 0 : row;
}

}  // namespace

extern "C" {

// Takes the values from the component's state record. A stream of 4 bytes
// or more is accepted and only the record at its start is read; a shorter
// one, a malformed record or a NaN is refused and the values stay.
Steinberg_tresult controllerSetComponentState(void* face, Steinberg_IBStream* stream) {
    controllerInstance* c = controllerFromIEditController(face);
    float stored[dataParameterCount];
    if (!stream || !stateReadValues(stream, false, stored)) return Steinberg_kResultFalse;
    for (int i = 0; i < dataParameterCount; ++i) c->parameters[i] = stored[i];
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

// The mappings clamp nothing.
Steinberg_Vst_ParamValue controllerNormalizedParamToPlain(void*, Steinberg_Vst_ParamID id,
                                                          Steinberg_Vst_ParamValue value) {
    return parameterPlainFromNormalized(dataParameters[rowForMapping(id)], value);
}

Steinberg_Vst_ParamValue controllerPlainParamToNormalized(void*, Steinberg_Vst_ParamID id,
                                                          Steinberg_Vst_ParamValue value) {
    return parameterNormalizedFromPlain(dataParameters[rowForMapping(id)], value);
}

Steinberg_Vst_ParamValue controllerGetParamNormalized(void* face, Steinberg_Vst_ParamID id) {
    const int row = rowForMapping(id);
    return parameterNormalizedFromPlain(dataParameters[row],
                                        controllerFromIEditController(face)->parameters[row]);
}

// Only this entry refuses an id the table does not hold. A NaN passes the
// clamp and is stored.
Steinberg_tresult controllerSetParamNormalized(void* face, Steinberg_Vst_ParamID id,
                                               Steinberg_Vst_ParamValue value) {
    const int row = parameterIndexFromId(id);
    if (row < 0) return Steinberg_kResultFalse;
    const parameterDef& p = dataParameters[row];
    controllerFromIEditController(face)->parameters[row] =
        parameterClampPlain(p, parameterPlainFromNormalized(p, value));
    return Steinberg_kResultOk;
}

}  // extern "C"
