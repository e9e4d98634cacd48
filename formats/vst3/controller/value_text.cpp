// The controller's value text: the "Delay" value shown with two decimals and
// typed text turned back into a normalized value.
#include "controller/controller.h"
#include "delay_parameter.h"
#include "value_text.h"

extern "C" {

// Writes nothing for another id.
Steinberg_tresult controllerGetParamStringByValue(void*, Steinberg_Vst_ParamID id,
                                                  Steinberg_Vst_ParamValue valueNormalized,
                                                  Steinberg_Vst_TChar* string) {
    if (id != dataDelayParamId) return Steinberg_kResultFalse;
    valueTextFromPlain(delayPlainFromNormalized(valueNormalized), string);
    return Steinberg_kResultOk;
}

// Every text gives a number; neither clamped nor checked for trailing units.
Steinberg_tresult controllerGetParamValueByString(void*, Steinberg_Vst_ParamID id,
                                                  Steinberg_Vst_TChar* string,
                                                  Steinberg_Vst_ParamValue* valueNormalized) {
    if (id != dataDelayParamId) return Steinberg_kResultFalse;
    double plain;
    TCharToD(string, &plain);
    *valueNormalized = delayNormalizedFromPlain(plain);
    return Steinberg_kResultOk;
}

}  // extern "C"
