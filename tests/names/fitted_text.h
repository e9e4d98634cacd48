// What the names tests expect of a text in a record's fixed-size field,
// worked out apart from the module's own converter: the standard library's
// UTF-8 to UTF-16 conversion, and cuts by the encodings' plain rules.
#ifndef VT_TEST_NAMES_FITTED_TEXT_H
#define VT_TEST_NAMES_FITTED_TEXT_H

#include <stddef.h>

#include <codecvt>
#include <locale>
#include <string>

namespace vtnames {

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#endif
inline std::u16string utf16(const std::string& utf8) {
    return std::wstring_convert<std::codecvt_utf8_utf16<char16_t>, char16_t>().from_bytes(utf8);
}
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

// What a field of `units` units (its zero included) can hold of a text: the
// whole text, or its longest start that does not end inside a surrogate pair.
inline std::u16string fitted(std::u16string text, size_t units) {
    if (text.size() < units) return text;
    text.resize(units - 1);
    if (!text.empty() && text.back() >= 0xD800 && text.back() <= 0xDBFF) text.pop_back();
    return text;
}

// The same for an 8-bit field of UTF-8: no sequence is split.
inline std::string fitted(std::string text, size_t bytes) {
    if (text.size() < bytes) return text;
    size_t n = bytes - 1;
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;  // back to a lead byte
    text.resize(n);
    return text;
}

}  // namespace vtnames

#endif
