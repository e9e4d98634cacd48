// Identifier helpers for tests: comparison the way the module compares, and
// readable text for failure messages.
#ifndef VT_TEST_HOST_UIDS_H
#define VT_TEST_HOST_UIDS_H

#include <cstring>
#include <string>

namespace vthost {

// Plain 16-byte equality, as identifiers are compared across the interface.
inline bool sameUid(const char* a, const char* b) { return std::memcmp(a, b, 16) == 0; }

// The 16 bytes as 32 upper-case hexadecimal digits, in memory order.
inline std::string uidHex(const char* uid) {
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(32);
    for (int i = 0; i < 16; ++i) {
        const unsigned char byte = static_cast<unsigned char>(uid[i]);
        text += digits[byte >> 4];
        text += digits[byte & 0x0F];
    }
    return text;
}

}  // namespace vthost

#endif
