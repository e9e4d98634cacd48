// A parameter value as text in the VST3 controller's UTF-16 code units:
// formatting a plain value with two cut (not rounded) decimals, and parsing a
// typed decimal number back. (The CLAP plug-in, whose hosts show the text
// with no unit field beside it, has rules of its own.)
#ifndef VT_TCHAR_TEXT_H
#define VT_TCHAR_TEXT_H

// The text buffer: 128 UTF-16 code units, the terminating zero included.
enum { valueTextUnits = 128 };

// Writes the text of a plain value into a buffer of valueTextUnits units: an
// optional minus sign, the integer part ("0" below 1), a point, two digits cut
// toward zero, a zero unit. A NaN shows as ".00". Infinities show as "inf" and
// "-inf", and so does every finite value whose integer part would need more
// digits than the buffer holds (from about 10^124 on, 10^123 with a sign), so
// the text always ends within the buffer.
void valueTextFromPlain(double plain, char16_t* text);

// TCharToD is an ordinary C++ function. The object-wrapper edition's Linux and
// macOS modules list it in their dynamic symbol table (the build defines
// VT_EXPORT_TCHARTOD for that edition); everywhere else it stays hidden.
// On ELF it is protected: exported, yet the module's own calls bind to its
// own definition, not through the PLT to whichever definition the process
// found first (a host's, or one in LD_PRELOAD). Mach-O binds a module's own
// calls within the module already.
#if defined(VT_EXPORT_TCHARTOD) && defined(__ELF__)
#define VT_TCHARTOD_VISIBILITY __attribute__((visibility("protected")))
#elif defined(VT_EXPORT_TCHARTOD) && !defined(_WIN32)
#define VT_TCHARTOD_VISIBILITY __attribute__((visibility("default")))
#else
#define VT_TCHARTOD_VISIBILITY
#endif

// Parses an optional minus sign, decimal digits, and a point followed by
// digits; the number ends at the first unit that does not fit that shape.
// Only 0x30..0x39 are digits. Every text gives a number (0 when none is
// there); *value is always written.
VT_TCHARTOD_VISIBILITY void TCharToD(const char16_t* text, double* value);

// Whether TCharToD reads at least one digit of the text: after an optional
// minus sign, a digit, or a point followed by a digit. A text without one
// ("abc", "", "-", ".", " 5", "+5") is no number, though TCharToD gives 0.
bool valueTextHasDigit(const char16_t* text);

#endif
