// The expected parameter values, read from the table the modules are built
// from, so that the suite follows a changed parameters.json: the delay row,
// its id, range and default, and the host's normalized scale in its terms.
#ifndef VT_TEST_TABLE_VALUES_H
#define VT_TEST_TABLE_VALUES_H

#include <stdint.h>

#include "delay_row.h"
#include "parameter_table.h"

namespace vttable {

inline const parameterDef& delayRow() { return dataParameters[delayRowIndex]; }

constexpr uint32_t kDelayId = dataParameters[delayRowIndex].id;
constexpr double kDelayMinMs = dataParameters[delayRowIndex].minimum;
constexpr double kDelayMaxMs = dataParameters[delayRowIndex].maximum;
// The default as the formats store it: clamped, in single precision.
constexpr float kDelayDefaultMs = static_cast<float>(
    parameterClampPlain(dataParameters[delayRowIndex], dataParameters[delayRowIndex].defaultValue));
constexpr double kDelayDefaultNormalized =
    parameterNormalizedFromPlain(dataParameters[delayRowIndex], dataParameters[delayRowIndex].defaultValue);

// The table's mapping, unclamped, in double precision.
constexpr double msFromNormalized(double normalized) {
    return parameterPlainFromNormalized(dataParameters[delayRowIndex], normalized);
}
constexpr double normalizedFromMs(double ms) {
    return parameterNormalizedFromPlain(dataParameters[delayRowIndex], ms);
}

// A plain value as a format stores it from a host: clamped by the table's
// rule (NaN as the minimum, -0 as +0), in single precision.
constexpr float storedMs(double ms) {
    return static_cast<float>(parameterPlainFromHostValue(dataParameters[delayRowIndex], ms));
}
// A value limited to the range as a loaded state stores it; a NaN and -0
// pass unchanged.
constexpr float clampedMs(double ms) {
    return static_cast<float>(parameterClampPlain(dataParameters[delayRowIndex], ms));
}
// A host's normalized value as the formats store it.
constexpr float storedMsFromNormalized(double normalized) { return storedMs(msFromNormalized(normalized)); }

}  // namespace vttable

#endif
