// The metadata's texts (UTF-8, as plugin.json and parameters.json hold them)
// in the wide fields of VST3 records: UTF-16, with characters beyond the
// Basic Multilingual Plane as surrogate pairs; and a host's wide text back
// in UTF-8, for the table's own text rules. (The 8-bit fields take the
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

// Writes the UTF-16 text of at most units code units (it ends at its zero
// or there) into to[0..bytes) as UTF-8, zero-terminated. A lone surrogate
// reads as U+FFFD. False, with the text cut after its last whole character
// that fits, when it does not fit.
constexpr bool fromUtf16(char* to, size_t bytes, const char16_t* text, size_t units) {
    if (bytes == 0) return false;
    size_t n = 0;
    for (size_t i = 0; i < units && text[i]; ++i) {
        char32_t point = text[i];
        if (point >= 0xD800 && point <= 0xDBFF && i + 1 < units && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            point = 0x10000 + ((point - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (point >= 0xD800 && point <= 0xDFFF) {
            point = utf8text::replacement;
        }
        const size_t length = point < 0x80 ? 1 : point < 0x800 ? 2 : point < 0x10000 ? 3 : 4;
        if (n + length + 1 > bytes) {
            to[n] = 0;
            return false;
        }
        if (length == 1) {
            to[n++] = static_cast<char>(point);
        } else {
            // The lead byte's marker bits, then six bits per continuation byte.
            const unsigned char lead = length == 2 ? 0xC0 : length == 3 ? 0xE0 : 0xF0;
            to[n++] = static_cast<char>(lead | (point >> (6 * (length - 1))));
            for (size_t k = length - 1; k > 0; --k)
                to[n++] = static_cast<char>(0x80 | ((point >> (6 * (k - 1))) & 0x3F));
        }
    }
    to[n] = 0;
    return true;
}

}  // namespace utf16text

#endif
