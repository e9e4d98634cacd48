// Identifiers are stored in the platform's byte order at build time and
// compared as plain 16-byte values, with no conversion at run time.
#ifndef VT_UID_COMPARE_H
#define VT_UID_COMPARE_H

#include <string.h>

#include "vst3_base.h"

inline bool uidEquals(const char* a, const char* b) { return memcmp(a, b, sizeof(Steinberg_TUID)) == 0; }

#endif
