// The VST3 controller's value text as documented, for its 16-bit texts: the
// parse, and the checks of a formatted text. (The CLAP plug-in's text has
// rules of its own: clap_value_text_model.h.)
#ifndef VT_FUZZ_VALUE_TEXT_MODEL_H
#define VT_FUZZ_VALUE_TEXT_MODEL_H

#include <cmath>
#include <cstddef>

#include "fuzz_input.h"

namespace vtfuzz {

// The longest text: 128 units, the terminating zero included.
constexpr size_t kValueTextUnits = 128;

template <class Unit>
bool isTextDigit(Unit u) {
    return u >= 0x30 && u <= 0x39;
}

// Optional minus, digits, and a point followed by at least one digit, the
// fraction's place values stepping by * 0.1; the number ends at the first
// unit that does not fit.
template <class Unit>
double documentedParse(const Unit* t) {
    const bool negative = *t == '-';
    if (negative) ++t;
    double v = 0;
    while (isTextDigit(*t)) v = v * 10 + (*t++ - '0');
    if (t[0] == '.' && isTextDigit(t[1])) {
        double f = 1;
        for (++t; isTextDigit(*t); ++t) {
            f = f * 0.1;
            v = v + (*t - '0') * f;
        }
    }
    return negative ? -v : v;
}

// Whether the parse above reads a digit at all: a text where it reads none
// is no number, and the controller refuses it.
template <class Unit>
bool documentedParseReadsADigit(const Unit* t) {
    if (*t == '-') ++t;
    return isTextDigit(t[0]) || (t[0] == '.' && isTextDigit(t[1]));
}

// A formatted text of plain: a zero unit within capacity; the shape
// [-]digits.dd without leading zeros (".00" for a NaN, [-]inf only for
// values whose integer digits would not fit); and, parsed back, at most the
// magnitude and at most two hundredths below it (digits are cut, and the
// binary steps may lose one in the last decimal), large magnitudes within
// their leading digits.
template <class Unit>
void checkValueText(const Unit* text, size_t capacity, double plain) {
    size_t end = 0;
    while (end < capacity && text[end] != 0) ++end;
    VT_FUZZ_CHECK(end < capacity, "text of %a has no zero unit within %zu units", plain, capacity);
    size_t i = 0;
    if (text[i] == '-') ++i;
    VT_FUZZ_CHECK((text[0] == '-') == (plain < 0), "sign of the text of %a", plain);
    const double magnitude = std::fabs(plain);
    if (text[i] == 'i') {
        VT_FUZZ_CHECK(text[i + 1] == 'n' && text[i + 2] == 'f' && i + 3 == end, "text of %a", plain);
        VT_FUZZ_CHECK(!(magnitude < 1e122), "%a shows as inf", plain);
        return;
    }
    const size_t intStart = i;
    while (isTextDigit(text[i])) ++i;
    VT_FUZZ_CHECK(text[i] == '.' && isTextDigit(text[i + 1]) && isTextDigit(text[i + 2]) && i + 3 == end,
                  "text of %a is not [-]digits.dd", plain);
    if (std::isnan(plain)) {
        VT_FUZZ_CHECK(i == 0 && text[1] == '0' && text[2] == '0', "NaN shows otherwise than .00");
        return;
    }
    VT_FUZZ_CHECK(i > intStart, "no integer digit for %a", plain);
    VT_FUZZ_CHECK(text[intStart] != '0' || i == intStart + 1, "leading zero for %a", plain);
    const double back = std::fabs(documentedParse(text));
    VT_FUZZ_CHECK(back <= magnitude + magnitude * 1e-12 && back >= magnitude - 0.02 - magnitude * 1e-12,
                  "%a shows as a text worth %a", plain, back);
}

}  // namespace vtfuzz

#endif
