// The "Delay" parameter's value as text, in UTF-16 code units or UTF-8
// bytes: formatting a plain value with two cut (not rounded) decimals, and
// parsing a typed decimal number back. The same code serves every format and
// both unit sizes; the texts are ASCII, so both spell them alike.
#ifndef VT_VALUE_TEXT_H
#define VT_VALUE_TEXT_H

// The text buffer: 128 units (UTF-16 code units or bytes), the terminating zero included.
enum { valueTextUnits = 128 };

// Writes the text of a plain value into a buffer of valueTextUnits units: an
// optional minus sign, the integer part ("0" below 1), a point, two digits cut
// toward zero, a zero unit. A NaN shows as ".00". Infinities show as "inf" and
// "-inf", and so does every finite value whose integer part would need more
// digits than the buffer holds (from about 10^124 on, 10^123 with a sign), so
// the text always ends within the buffer.
void valueTextFromPlain(double plain, char16_t* text);
void valueTextFromPlain(double plain, char* text);

// TCharToD is an ordinary C++ function. The object-wrapper edition's Linux and
// macOS modules list it in their dynamic symbol table (the build defines
// VT_EXPORT_TCHARTOD for that edition); everywhere else it stays hidden.
#if defined(VT_EXPORT_TCHARTOD) && !defined(_WIN32)
#define VT_TCHARTOD_VISIBILITY __attribute__((visibility("default")))
#else
#define VT_TCHARTOD_VISIBILITY
#endif

// Parses an optional minus sign, decimal digits, and a point followed by
// digits; the number ends at the first unit that does not fit that shape.
// Only 0x30..0x39 are digits. Every text gives a number (0 when none is
// there); *value is always written.
VT_TCHARTOD_VISIBILITY void TCharToD(const char16_t* text, double* value);

// TCharToD's parsing on a UTF-8 text: only the bytes '0'..'9', '-' and '.'
// count, so a byte of a multi-byte character ends the number.
void valueTextToPlain(const char* text, double* value);

#endif
