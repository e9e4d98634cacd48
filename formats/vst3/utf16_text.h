// The metadata's texts (UTF-8, as plugin.json and parameters.json hold them)
// in the wide fields of VST3 records: UTF-16, with characters beyond the
// Basic Multilingual Plane as surrogate pairs. (The 8-bit fields take the
// UTF-8 as it is, cut by utf8_text.h.) A text longer than its field is cut
// after the last whole character that fits with the terminating zero, never
// inside a sequence or between the two halves of a pair. Everything is
// constexpr, so the tables are built by the compiler.
#ifndef VT_UTF16_TEXT_H
#define VT_UTF16_TEXT_H

#include <stddef.h>

#include "utf8_text.h"

namespace utf16text {

// UTF-16 units of one code point: 1, or 2 for a surrogate pair.
constexpr size_t unitsOf(char32_t point) { return point >= 0x10000 ? 2 : 1; }

// Writes the UTF-8 text into to[0..units) as UTF-16, zero-filled to the end.
constexpr void toUtf16(char16_t* to, size_t units, const char* text) {
    size_t n = 0;
    if (units > 0) {
        while (*text) {
            const utf8text::character c = utf8text::readCharacter(text);
            if (n + unitsOf(c.point) + 1 > units) break;  // no room for it and the zero
            if (c.point >= 0x10000) {
                const char32_t v = c.point - 0x10000;
                to[n++] = static_cast<char16_t>(0xD800 + (v >> 10));
                to[n++] = static_cast<char16_t>(0xDC00 + (v & 0x3FF));
            } else {
                to[n++] = static_cast<char16_t>(c.point);
            }
            text += c.bytes;
        }
    }
    for (; n < units; ++n) to[n] = 0;
}

template <size_t units>
constexpr void toUtf16(char16_t (&to)[units], const char* text) {
    toUtf16(to, units, text);
}

}  // namespace utf16text

#endif
