// The metadata's texts (UTF-8, as plugin.json and parameters.json hold them)
// in the fixed-size fields of VST3 records: UTF-16 for the wide fields, with
// characters beyond the Basic Multilingual Plane as surrogate pairs, and
// UTF-8 as it is for the 8-bit ones. A text longer than its field is cut
// after the last whole character that fits with the terminating zero, never
// inside a sequence or between the two halves of a pair. Everything is
// constexpr, so the tables are built by the compiler.
#ifndef VT_UTF16_TEXT_H
#define VT_UTF16_TEXT_H

#include <stddef.h>

namespace utf16text {

// One character read from UTF-8: its code point and its length in bytes.
// A byte that starts no well-formed sequence (a stray continuation byte, an
// overlong form, a surrogate, a value above U+10FFFF, a sequence cut short)
// reads as U+FFFD, one byte long, so that the rest of the text still reads.
struct character {
    char32_t point;
    int bytes;
};

constexpr char32_t replacement = 0xFFFD;

constexpr bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

constexpr character readCharacter(const char* text) {
    const unsigned char lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) return {lead, 1};
    int length = 0;
    char32_t point = 0;
    char32_t lowest = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, point = lead & 0x1F, lowest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, point = lead & 0x0F, lowest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, point = lead & 0x07, lowest = 0x10000;
    } else {
        return {replacement, 1};
    }
    for (int i = 1; i < length; ++i) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        if (!isContinuation(b)) return {replacement, 1};  // also stops at the zero
        point = (point << 6) | (b & 0x3F);
    }
    if (point < lowest || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return {replacement, 1};
    return {point, length};
}

// UTF-16 units of one code point: 1, or 2 for a surrogate pair.
constexpr size_t unitsOf(char32_t point) { return point >= 0x10000 ? 2 : 1; }

// Writes the UTF-8 text into to[0..units) as UTF-16, zero-filled to the end.
constexpr void toUtf16(char16_t* to, size_t units, const char* text) {
    size_t n = 0;
    if (units > 0) {
        while (*text) {
            const character c = readCharacter(text);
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

// The UTF-8 text's length in bytes once cut to fit a field of fieldBytes
// bytes with its terminating zero: whole characters only.
constexpr size_t fittingUtf8Bytes(const char* text, size_t fieldBytes) {
    size_t n = 0;
    while (text[n]) {
        const character c = readCharacter(text + n);
        if (n + c.bytes + 1 > fieldBytes) break;
        n += c.bytes;
    }
    return n;
}

}  // namespace utf16text

#endif
