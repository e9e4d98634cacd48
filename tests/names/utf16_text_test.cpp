// The converter of the VST3 records' texts, linked directly: UTF-8 of every
// length to UTF-16, surrogate pairs, malformed input, and the cut of a text
// too long for its field, which falls only between whole characters.
#include <gtest/gtest.h>

#include <cstring>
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

// A host's wide text back in UTF-8: every sequence length, pairs joined,
// lone halves replaced, the read bounded by the unit count, and a cut that
// falls between whole characters, reported.
TEST(Utf16Text, WideTextsBackToUtf8) {
    struct Case {
        std::u16string text;
        size_t units;  // read at most this many
        size_t bytes;  // room, the zero included
        std::string want;
        bool whole;
    } cases[] = {
        {u"Delay", 16, 16, "Delay", true},
        {u"Verz\u00F6gerung", 16, 32, "Verz\xC3\xB6gerung", true},
        {u"\u9045\u5EF6", 16, 16, "\xE9\x81\x85\xE5\xBB\xB6", true},
        {u"\U0001F3B8 x", 16, 16, "\xF0\x9F\x8E\xB8 x", true},
        {u"\U0010FFFF", 16, 16, "\xF4\x8F\xBF\xBF", true},
        {u"a\xD800" u"b", 16, 16, "a\xEF\xBF\xBD" "b", true},   // a high half alone
        {u"a\xDC00", 16, 16, "a\xEF\xBF\xBD", true},        // a low half alone
        {u"", 16, 16, "", true},
        {u"abcdef", 3, 16, "abc", true},                     // no unit past the count is read
        {u"\U0001F3B8", 1, 16, "\xEF\xBF\xBD", true},         // a pair cut by the count
        {u"abcdef", 16, 4, "abc", false},
        {u"ab\u00F6", 16, 4, "ab", false},                   // a character never split
        {u"a\U0001F3B8", 16, 5, "a", false},
    };
    for (const Case& c : cases) {
        char out[40];
        memset(out, 0x77, sizeof out);
        EXPECT_EQ(utf16text::fromUtf16(out, c.bytes, c.text.c_str(), c.units), c.whole) << c.want;
        EXPECT_EQ(std::string(out), c.want);
        EXPECT_EQ(out[c.bytes], 0x77) << "nothing beyond the room";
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
