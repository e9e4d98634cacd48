// A parameter's value as CLAP hosts show it and users type it: hundredths
// with the row's unit, "250.00 ms" for "Delay". A CLAP host has no unit field of its
// own and shows this text as it stands; hosts and validators also type a
// shown text back and expect the same text again, so the text rounds to the
// nearest hundredth and the parse reads it back exactly. Independent of the
// C library's locale.
#ifndef VT_CLAP_VALUE_TEXT_H
#define VT_CLAP_VALUE_TEXT_H

#include <stdint.h>

#include "parameter_table.h"

// Writes the text of a value, zero included, into text if it fits in
// capacity bytes; otherwise writes nothing and returns false. The value is
// first taken as the plug-in applies it (clamped to the row's range, NaN as
// the minimum, -0 as 0), then rounded to the nearest hundredth, exact halves
// upward: "0.00 ms" to "1000.00 ms" for "Delay", at most 11 bytes there.
bool clapValueText(const parameterDef& row, double value, char* text, uint32_t capacity);

// Reads a decimal number: optional spaces or tabs, an optional sign, digits
// with an optional point (at least one digit: "5", "5.", ".5"), optional
// spaces, the row's unit in any case or nothing, optional spaces, the end. No
// exponent, no other separator. The number is clamped to the row's range and
// written to *value; any other text returns false with *value untouched.
// Digits past the twelfth decimal place are dropped; up to there the value is
// the double nearest the decimal.
bool clapValueFromText(const parameterDef& row, const char* text, double* value);

#endif
