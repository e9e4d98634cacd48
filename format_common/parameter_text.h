// The generic text of a parameter, both ways, for every row whose text rule
// is decimals or labels (hundredths rows keep each format's shipped code; both
// functions refuse them). UTF-8, independent of the C locale, no allocation,
// so a host may call them from any thread.
#ifndef VT_PARAMETER_TEXT_H
#define VT_PARAMETER_TEXT_H

#include <stddef.h>

#include "parameter_table.h"

// Writes the row's text for a plain value (snapped/clamped first) into
// text[0..capacity), zero-terminated; false when it does not fit (then the
// text is "" where capacity allows, nothing is written past capacity).
// decimals rule: [sign]digits[.decimals][ unit], rounded to nearest, halves
// away from zero, from the double's exact value; never "-0". Values whose
// scaled magnitude |plain| x 10^decimals reaches 2^53 are refused.
// labels rule: the label of the snapped value.
bool parameterTextFromPlain(const parameterDef&, double plain, char* text, size_t capacity);

// Reads a typed text: spaces around, an optional sign, digits with an
// optional point, an optional unit (any case); for labels rows a label (any
// case) or its index as digits; bools also "on/off/true/false/yes/no".
// Gives the plain value through parameterPlainFromHostValue; false (value
// untouched) for a text with no number or label.
bool parameterPlainFromText(const parameterDef&, const char* text, double* plain);

#endif
