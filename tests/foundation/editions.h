// What each edition must report, from the identity the modules are built
// from (the generated identity_table.h); tests/foundation/
// shipped_table_test.cpp pins that identity to the shipped plug-in's.
#ifndef VT_TEST_EDITIONS_H
#define VT_TEST_EDITIONS_H

#include <stdint.h>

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

// 32 hex digits as hosts write an id: the bytes in address order, and in the
// Windows order, where the first three fields are stored little-endian.
inline void cidFromHex(const char* hex, uint8_t* posix, uint8_t* windows) {
    auto nibble = [](char c) { return static_cast<uint8_t>(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10); };
    for (int i = 0; i < 16; ++i)
        posix[i] = static_cast<uint8_t>(nibble(hex[2 * i]) << 4 | nibble(hex[2 * i + 1]));
    static const int windowsOrder[16] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
    for (int i = 0; i < 16; ++i) windows[i] = posix[windowsOrder[i]];
}

inline editionFacts editionFactsOf(const identityEdition& e) {
    editionFacts f{e.bundle, e.productName, {}, {}, {}, {}};
    cidFromHex(e.componentId, f.pluginCidPosix, f.pluginCidWindows);
    cidFromHex(e.controllerId, f.controllerCidPosix, f.controllerCidWindows);
    return f;
}

static_assert(identityEditionCount == 2, "the plain-glue and the object-wrapper edition");
inline const editionFacts kEditions[2] = {editionFactsOf(identityEditions[0]),
                                          editionFactsOf(identityEditions[1])};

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
