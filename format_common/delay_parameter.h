// The one parameter, "Delay": its identity, range and two scales, plain
// milliseconds 0..1000 and the host's normalized 0..1. Every format describes
// and maps the parameter from here.
#ifndef VT_DELAY_PARAMETER_H
#define VT_DELAY_PARAMETER_H

#include <stdint.h>

// Texts as hosts show them; the build also reads them for descriptor files.
#define VT_DELAY_PARAM_NAME "Delay"
#define VT_DELAY_PARAM_UNITS "ms"

constexpr uint32_t dataDelayParamId = 0x19151A83;
constexpr double dataDelayMinMs = 0.0;
constexpr double dataDelayMaxMs = 1000.0;
constexpr double dataDelayDefaultMs = 0.0;

// 1000 × normalized + 0, in 64-bit arithmetic; adding 0 turns -0 into +0.
// No clamp: hosts may ask for values outside the range.
constexpr double delayPlainFromNormalized(double normalized) { return dataDelayMaxMs * normalized + 0.0; }

constexpr double delayNormalizedFromPlain(double plain) { return plain / dataDelayMaxMs; }

// Limits a value that is about to be stored to 0..1000 ms. A NaN compares
// false both ways and passes unchanged; callers that must not store one test
// for it themselves.
constexpr double delayClampPlain(double plain) {
    if (plain < dataDelayMinMs) return dataDelayMinMs;
    if (plain > dataDelayMaxMs) return dataDelayMaxMs;
    return plain;
}

// A plain value that arrives from a host (an event, a control port) as it is
// applied: clamped to 0..1000 ms, and 0 for a NaN, which has no place in the
// range; adding 0 turns -0 into +0, as the normalized mapping does.
constexpr double delayPlainFromHostValue(double plain) {
    return plain == plain ? delayClampPlain(plain) + 0.0 : 0.0;
}

#endif
