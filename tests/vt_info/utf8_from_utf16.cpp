/*
 * Walks the UTF-16 units once, joins surrogate pairs into one code point and appends each code
 * point as one to four UTF-8 bytes. Units that cannot be joined go through the same append as the
 * replacement character.
 */
#include "utf8_from_utf16.h"

namespace vtinfo {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isHigh(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLow(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

void append(std::string& out, char32_t code) {
    auto byte = [&out](char32_t value) { out += static_cast<char>(static_cast<unsigned char>(value)); };
    if (code < 0x80) {
        byte(code);
    } else if (code < 0x800) {
        byte(0xC0 | (code >> 6));
        byte(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        byte(0xE0 | (code >> 12));
        byte(0x80 | ((code >> 6) & 0x3F));
        byte(0x80 | (code & 0x3F));
    } else {
        byte(0xF0 | (code >> 18));
        byte(0x80 | ((code >> 12) & 0x3F));
        byte(0x80 | ((code >> 6) & 0x3F));
        byte(0x80 | (code & 0x3F));
    }
}

}  // namespace

std::string utf8FromUtf16(const char16_t* text, size_t size) {
    std::string out;
    for (size_t i = 0; i < size && text[i] != 0; ++i) {
        const char32_t unit = text[i];
        if (isHigh(unit) && i + 1 < size && isLow(text[i + 1])) {
            // Each half carries ten bits: D83C DF9B gives 0x10000 + 0xF000 + 0x39B = 0x1F39B,
            // written F0 9F 8E 9B. The extra step of i keeps the low half from being read again as
            // a lone one.
            append(out, 0x10000 + ((unit - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00));
            ++i;
        } else if (isHigh(unit) || isLow(unit)) {
            append(out, kReplacement);
        } else {
            append(out, unit);
        }
    }
    return out;
}

}  // namespace vtinfo
