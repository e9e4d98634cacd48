// UTF-8 texts of the metadata (plugin.json and parameters.json) read one
// character at a time, and cut to fit a fixed-size field of a host's record:
// after the last whole character that fits with the terminating zero, never
// inside a sequence. constexpr, for tables the compiler builds.
#ifndef VT_UTF8_TEXT_H
#define VT_UTF8_TEXT_H

#include <stddef.h>

namespace utf8text {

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

// The UTF-8 text's length in bytes once cut to fit a field of fieldBytes
// bytes with its terminating zero: whole characters only.
constexpr size_t fittingBytes(const char* text, size_t fieldBytes) {
    size_t n = 0;
    while (text[n]) {
        const character c = readCharacter(text + n);
        if (n + c.bytes + 1 > fieldBytes) break;
        n += c.bytes;
    }
    return n;
}

}  // namespace utf8text

#endif
