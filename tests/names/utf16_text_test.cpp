// The converter of the VST3 records' texts, linked directly: UTF-8 of every
// length to UTF-16, surrogate pairs, malformed input, and the cut of a text
// too long for its field, which falls only between whole characters.
#include <gtest/gtest.h>

#include <string>

#include "utf16_text.h"

namespace {

// The field's text up to its zero, and whether every unit after it is zero.
std::u16string converted(const char* text, size_t units, bool* zeroFilled) {
    char16_t field[16];
    for (char16_t& u : field) u = 0x7777;
    utf16text::toUtf16(field, units, text);
    size_t n = 0;
    while (n < units && field[n]) ++n;
    *zeroFilled = true;
    for (size_t i = n; i < units; ++i) *zeroFilled = *zeroFilled && field[i] == 0;
    if (units < 16) *zeroFilled = *zeroFilled && field[units] == 0x7777;  // nothing beyond the field
    return std::u16string(field, n);
}

TEST(Utf16Text, WholeTextsAndCutsAtCharacterBoundaries) {
    struct Case {
        const char* text;
        size_t units;
        std::u16string want;
    } cases[] = {
        {"Delay", 16, u"Delay"},
        {"Verz\xC3\xB6gerung", 16, u"Verz\u00F6gerung"},                  // two-byte sequence
        {"\xE9\x81\x85\xE5\xBB\xB6", 16, u"\u9045\u5EF6"},                 // three-byte sequences
        {"\xF0\x9F\x8E\xB8 x", 16, u"\U0001F3B8 x"},                       // four bytes: a surrogate pair
        {"\xF4\x8F\xBF\xBF", 16, u"\U0010FFFF"},                           // the last code point
        {"\xEF\xBF\xBF", 16, u"\uFFFF"},
        {"", 16, u""},
        {"abcdef", 4, u"abc"},                                             // room for the zero
        {"ab\xC3\xB6", 4, u"ab\u00F6"},
        {"abc\xF0\x9F\x8E\xB8", 5, u"abc"},                                // a pair never split
        {"ab\xF0\x9F\x8E\xB8", 5, u"ab\U0001F3B8"},
        {"x", 1, u""},
        {"x", 0, u""},
        // Malformed input: each byte that starts no sequence is one U+FFFD.
        {"a\x80z", 16, u"a\uFFFDz"},                                       // stray continuation
        {"\xC3z", 16, u"\uFFFDz"},                                         // cut short
        {"\xC0\xAF", 16, u"\uFFFD\uFFFD"},                                 // overlong
        {"\xED\xA0\x80", 16, u"\uFFFD\uFFFD\uFFFD"},                       // a surrogate in UTF-8
        {"\xF4\x90\x80\x80", 16, u"\uFFFD\uFFFD\uFFFD\uFFFD"},             // above U+10FFFF
        {"\xFF", 16, u"\uFFFD"},
        {"\xE9\x81", 16, u"\uFFFD\uFFFD"},                                 // ends inside a sequence
    };
    for (const Case& c : cases) {
        bool zeroFilled = false;
        EXPECT_EQ(converted(c.text, c.units, &zeroFilled), c.want) << c.text << " in " << c.units;
        EXPECT_TRUE(zeroFilled) << c.text << " in " << c.units;
    }
}

TEST(Utf16Text, EightBitFieldsKeepWholeCharacters) {
    struct Case {
        const char* text;
        size_t fieldBytes;
        size_t want;
    } cases[] = {
        {"Vendor", 64, 6},
        {"Vendor", 4, 3},
        {"ab\xC3\xB6", 5, 4},
        {"ab\xC3\xB6", 4, 2},                   // the two bytes of the ö do not fit with the zero
        {"\xE9\x81\x85\xE5\xBB\xB6", 6, 3},
        {"\xF0\x9F\x8E\xB8", 4, 0},
        {"\xF0\x9F\x8E\xB8", 5, 4},
        {"", 1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8text::fittingBytes(c.text, c.fieldBytes), c.want) << c.text << " in " << c.fieldBytes;
    }
}

// The tables are built by the compiler.
constexpr char16_t firstUnitOf(const char* text) {
    char16_t field[4]{};
    utf16text::toUtf16(field, text);
    return field[0];
}
static_assert(firstUnitOf("\xC3\xB6") == 0x00F6, "constexpr conversion");
static_assert(firstUnitOf("\xF0\x9F\x8E\xB8") == 0xD83C, "high surrogate first");

}  // namespace
