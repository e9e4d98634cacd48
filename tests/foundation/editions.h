// What each edition must report, in the forms the module stores them, built
// from the identity table the build generates from plugin.json: the module
// lays the class ids out in bytes with code of its own, which these checks
// read back.
#ifndef VT_TEST_EDITIONS_H
#define VT_TEST_EDITIONS_H

#include <stdint.h>

#include <array>
#include <string>

#include "identity_table.h"

struct editionFacts {
    const char* bundle;
    const char* productName;
    // Identifiers as stored on Linux and macOS, in address order.
    uint8_t pluginCidPosix[16];
    uint8_t controllerCidPosix[16];
    // The same identifiers as stored on Windows.
    uint8_t pluginCidWindows[16];
    uint8_t controllerCidWindows[16];
};

// 32 hex digits, in address order; on Windows the first three fields are
// stored as little-endian numbers (4, 2 and 2 bytes).
inline void cidBytes(const char* hex, uint8_t* posix, uint8_t* windows) {
    auto digit = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
    for (int i = 0; i < 16; ++i)
        posix[i] = static_cast<uint8_t>(digit(hex[2 * i]) * 16 + digit(hex[2 * i + 1]));
    static const int order[16] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
    for (int i = 0; i < 16; ++i) windows[i] = posix[order[i]];
}

inline std::array<editionFacts, identityEditionCount> makeEditions() {
    std::array<editionFacts, identityEditionCount> all{};
    for (int i = 0; i < identityEditionCount; ++i) {
        editionFacts& e = all[i];
        e.bundle = identityEditions[i].bundle;
        e.productName = identityEditions[i].productName;
        cidBytes(identityEditions[i].componentId, e.pluginCidPosix, e.pluginCidWindows);
        cidBytes(identityEditions[i].controllerId, e.controllerCidPosix, e.controllerCidWindows);
    }
    return all;
}

inline const std::array<editionFacts, identityEditionCount> kEditions = makeEditions();

inline const uint8_t* pluginCid(const editionFacts& e) {
#if defined(_WIN32)
    return e.pluginCidWindows;
#else
    return e.pluginCidPosix;
#endif
}

inline const uint8_t* controllerCid(const editionFacts& e) {
#if defined(_WIN32)
    return e.controllerCidWindows;
#else
    return e.controllerCidPosix;
#endif
}

inline std::string editionName(const editionFacts& e) { return e.bundle; }

#endif
