// The "Delay" parameter's two scales: plain milliseconds 0..1000 and the
// host's normalized 0..1. Shared by the component and the controller.
#ifndef VT_PARAMETER_MAPPING_H
#define VT_PARAMETER_MAPPING_H

#include "metadata.h"

// 1000 × normalized + 0, in 64-bit arithmetic; adding 0 turns -0 into +0.
// No clamp: hosts may ask for values outside the range.
inline double delayPlainFromNormalized(double normalized) { return dataDelayMaxMs * normalized + 0.0; }

inline double delayNormalizedFromPlain(double plain) { return plain / dataDelayMaxMs; }

// Limits a value that is about to be stored to 0..1000 ms. A NaN compares
// false both ways and passes unchanged; callers that must not store one test
// for it themselves.
inline double delayClampPlain(double plain) {
    if (plain < 0.0) return 0.0;
    if (plain > dataDelayMaxMs) return dataDelayMaxMs;
    return plain;
}

#endif
