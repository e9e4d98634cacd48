// The "Delay" value as CLAP hosts show it and users type it: hundredths of a
// millisecond with the unit, "250.00 ms". A CLAP host has no unit field of its
// own and shows this text as it stands; hosts and validators also type a
// shown text back and expect the same text again, so the text rounds to the
// nearest hundredth and the parse reads it back exactly. Independent of the
// C library's locale.
#ifndef VT_CLAP_DELAY_TEXT_H
#define VT_CLAP_DELAY_TEXT_H

#include <stdint.h>

// Writes the text of a value, zero included, into text if it fits in
// capacity bytes; otherwise writes nothing and returns false. The value is
// first taken as the plug-in applies it (clamped to 0..1000 ms, NaN as 0,
// -0 as 0), then rounded to the nearest hundredth, exact halves upward:
// "0.00 ms" to "1000.00 ms", at most 11 bytes.
bool clapDelayTextFromValue(double value, char* text, uint32_t capacity);

// Reads a decimal number: optional spaces or tabs, an optional sign, digits
// with an optional point (at least one digit: "5", "5.", ".5"), optional
// spaces, the unit "ms" in any case or nothing, optional spaces, the end. No
// exponent, no other separator. The number is clamped to 0..1000 ms and
// written to *value; any other text returns false with *value untouched.
// Digits past the twelfth decimal place are dropped; up to there the value is
// the double nearest the decimal.
bool clapDelayValueFromText(const char* text, double* value);

#endif
