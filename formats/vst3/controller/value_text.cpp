// The controller's value text: each row's value shown with two decimals and
// typed text turned back into a normalized value.
#include "controller/controller.h"
#include "parameter_table.h"
#include "tchar_text.h"

extern "C" {

// Writes nothing for an id the table does not hold.
Steinberg_tresult controllerGetParamStringByValue(void*, Steinberg_Vst_ParamID id,
                                                  Steinberg_Vst_ParamValue valueNormalized,
                                                  Steinberg_Vst_TChar* string) {
    const int row = parameterIndexFromId(id);
    if (row < 0) return Steinberg_kResultFalse;
    valueTextFromPlain(parameterPlainFromNormalized(dataParameters[row], valueNormalized), string);
    return Steinberg_kResultOk;
}

// A text in which the parser reads a digit gives its number, neither clamped
// nor checked for trailing units; a text without one is refused, with the
// value untouched, rather than read as 0.
Steinberg_tresult controllerGetParamValueByString(void*, Steinberg_Vst_ParamID id,
                                                  Steinberg_Vst_TChar* string,
                                                  Steinberg_Vst_ParamValue* valueNormalized) {
    const int row = parameterIndexFromId(id);
    if (row < 0 || !valueTextHasDigit(string)) return Steinberg_kResultFalse;
    double plain;
    TCharToD(string, &plain);
    *valueNormalized = parameterNormalizedFromPlain(dataParameters[row], plain);
    return Steinberg_kResultOk;
}

}  // extern "C"
