// VST3 texts are UTF-16; the report is UTF-8.
#ifndef VT_INFO_UTF8_FROM_UTF16_H
#define VT_INFO_UTF8_FROM_UTF16_H

#include <cstddef>
#include <string>

namespace vtinfo {

// The UTF-8 form of text[0..size), up to its first zero. A surrogate pair
// becomes one four-byte sequence; a surrogate without its partner becomes
// U+FFFD, so a broken text shows as broken rather than as bytes no reader
// takes.
std::string utf8FromUtf16(const char16_t* text, size_t size);

}  // namespace vtinfo

#endif
