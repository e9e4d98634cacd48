// The pieces every line of vt-info's report is made of: quoted texts,
// numbers that read back to the same value, hexadecimal ids, flag words with
// the names of their bits, and bytes.
#ifndef VT_INFO_REPORT_TEXT_H
#define VT_INFO_REPORT_TEXT_H

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace vtinfo {

// A text in double quotes. UTF-8 passes as it is; a quote and a backslash
// get a backslash, other control bytes are written \xNN.
std::string inQuotes(const std::string& text);
// A text field of fixed size that need not end in a zero.
std::string fieldText(const char* field, size_t size);

// The shortest decimal that reads back (strtod, strtof) as the same value.
std::string number(double value);
std::string number(float value);

// 0x and eight upper-case hexadecimal digits.
std::string hex32(uint32_t value);
// Bytes as upper-case hexadecimal pairs, separated by spaces.
std::string hexBytes(const std::vector<uint8_t>& bytes);

struct FlagName {
    uint32_t bit;
    const char* name;
};
// hex32(flags), then in parentheses the names of the set bits joined by
// '|', and the bits left without a name as one more hex word: one word
// without spaces, as every value of a report line is.
std::string flagsText(uint32_t flags, std::initializer_list<FlagName> names);

}  // namespace vtinfo

#endif
