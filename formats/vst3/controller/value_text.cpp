// The controller's value text: each row's value shown and typed text turned
// back into a normalized value. Rows of the hundredths rule keep the VST3
// text of tchar_text.h (two decimals cut toward zero, no unit); every other
// row takes the table's text rule (parameter_text.h) through UTF-8.
#include "controller/controller.h"
#include "parameter_table.h"
#include "parameter_text.h"
#include "tchar_text.h"
#include "utf16_text.h"

namespace {

// Room for the UTF-8 form of a whole text buffer: 3 bytes per code unit at
// most (a pair of units takes 4), and the zero.
constexpr size_t valueTextBytes = 3 * valueTextUnits + 1;

}  // namespace

extern "C" {

// Writes nothing for an id the table does not hold.
Steinberg_tresult controllerGetParamStringByValue(void*, Steinberg_Vst_ParamID id,
                                                  Steinberg_Vst_ParamValue valueNormalized,
                                                  Steinberg_Vst_TChar* string) {
    const int row = parameterIndexFromId(id);
    if (row < 0) return Steinberg_kResultFalse;
    const parameterDef& p = dataParameters[row];
    const double plain = parameterPlainFromNormalized(p, valueNormalized);
    if (p.text == parameterText::hundredths) {
        valueTextFromPlain(plain, string);
        return Steinberg_kResultOk;
    }
    char text[valueTextBytes];
    if (!parameterTextFromPlain(p, plain, text, sizeof text)) return Steinberg_kResultFalse;
    utf16text::toUtf16(string, valueTextUnits, text);
    return Steinberg_kResultOk;
}

// Hundredths rows: a text in which the parser reads a digit gives its
// number, neither clamped nor checked for trailing units; a text without one
// is refused, with the value untouched, rather than read as 0. Other rows:
// the table's rule reads the text (its number and unit, or a label) and
// refuses a text with neither.
Steinberg_tresult controllerGetParamValueByString(void*, Steinberg_Vst_ParamID id,
                                                  Steinberg_Vst_TChar* string,
                                                  Steinberg_Vst_ParamValue* valueNormalized) {
    const int row = parameterIndexFromId(id);
    if (row < 0) return Steinberg_kResultFalse;
    const parameterDef& p = dataParameters[row];
    double plain;
    if (p.text == parameterText::hundredths) {
        if (!valueTextHasDigit(string)) return Steinberg_kResultFalse;
        TCharToD(string, &plain);
    } else {
        char text[valueTextBytes];
        if (!string || !utf16text::fromUtf16(text, sizeof text, string, valueTextUnits) ||
            !parameterPlainFromText(p, text, &plain))
            return Steinberg_kResultFalse;
    }
    *valueNormalized = parameterNormalizedFromPlain(p, plain);
    return Steinberg_kResultOk;
}

}  // extern "C"
