/*
 * Builds the text pieces of a report line. Each function takes a value and returns a new string,
 * with no state shared between calls. The two number overloads hand shortest their own reader,
 * strtod or strtof, so that the text is tested in the type it came from. flagsText starts from
 * hex32 and uses it again for bits without a name.
 */
#include "report_text.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vtinfo {

std::string inQuotes(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            // A backslash, x, two digits and the final zero take five places. The unsigned byte
            // keeps %02X to two digits: a tab becomes \x09.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string fieldText(const char* field, size_t size) {
    const void* end = std::memchr(field, 0, size);
    return std::string(field, end ? static_cast<const char*>(end) - field : size);
}

namespace {

// Tries fixed notation with 0 decimals and up, for values a person reads
// best that way, then precisions from 1 up, until the text reads back as
// the value.
template <class Value, class Read>
std::string shortest(Value value, int maxDigits, Read read) {
    char text[64];
    const double magnitude = value < 0 ? -static_cast<double>(value) : static_cast<double>(value);
    // Below 1e15, a sign, 15 digits, a point and at most 21 decimals fit into text. 0.25 is tried
    // as "0" and "0.2" before "0.25" reads back; 1e300 goes straight to "%g" and gives "1e+300".
    if (magnitude == 0 || (magnitude >= 1e-4 && magnitude < 1e15)) {
        for (int decimals = 0; decimals <= maxDigits + 4; ++decimals) {
            std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(value));
            if (read(text) == value) return text;
        }
    }
    for (int digits = 1; digits <= maxDigits; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (read(text) == value) return text;
    }
    return text;  // a NaN never compares equal; "%g" wrote nan or -nan
}

}  // namespace

std::string number(double value) {
    return shortest(value, 17, [](const char* text) { return std::strtod(text, nullptr); });
}

std::string number(float value) {
    return shortest(value, 9, [](const char* text) { return std::strtof(text, nullptr); });
}

std::string hex32(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(value));
    return text;
}

std::string hexBytes(const std::vector<uint8_t>& bytes) {
    std::string out;
    char pair[4];
    for (size_t i = 0; i < bytes.size(); ++i) {
        std::snprintf(pair, sizeof pair, "%02X", bytes[i]);
        if (i > 0) out += ' ';
        out += pair;
    }
    return out;
}

std::string flagsText(uint32_t flags, std::initializer_list<FlagName> names) {
    std::string out = hex32(flags);
    std::string named;
    uint32_t rest = flags;
    for (const FlagName& flag : names) {
        if ((flags & flag.bit) == 0) continue;
        named += named.empty() ? "" : "|";
        named += flag.name;
        rest &= ~flag.bit;
    }
    // With only bit 1 named "a", flags 5 give 0x00000005(a|0x00000004); flags 0 give the bare hex
    // word.
    if (rest != 0) named += (named.empty() ? "" : "|") + hex32(rest);
    if (!named.empty()) out += "(" + named + ")";
    return out;
}

}  // namespace vtinfo
