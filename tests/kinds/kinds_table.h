// The kinds test build as its tests see it: the rows of
// tests/kinds/parameters.json (through the header the build generates from
// it, so ids, ranges, defaults and labels are read, not written here) and
// its channels. Where its modules lie: kinds_modules.h.
#ifndef VT_TEST_KINDS_TABLE_H
#define VT_TEST_KINDS_TABLE_H

#include <vector>

#include "parameter_table.h"

namespace vtkinds {

constexpr parameterDef kRows[] = {
#include VT_KINDS_PARAMETER_ROWS
};
constexpr int kRowCount = static_cast<int>(sizeof kRows / sizeof kRows[0]);

constexpr int rowOf(const char* symbol) { return parameterIndexInRows(kRows, symbol); }
constexpr int kCutoff = rowOf("cutoff");
constexpr int kGain = rowOf("gain");
constexpr int kOffset = rowOf("offset");
constexpr int kRouting = rowOf("routing");
constexpr int kBypass = rowOf("bypass");
constexpr int kPeak = rowOf("peak");
constexpr int kTrim = rowOf("trim");
static_assert(kCutoff >= 0 && kGain >= 0 && kOffset >= 0 && kRouting >= 0 && kBypass >= 0 && kPeak >= 0 &&
                  kTrim >= 0,
              "the kinds table holds cutoff, gain, offset, routing, bypass, peak and trim");

constexpr int kChannels = VT_KINDS_CHANNELS;

// Audio, channel after channel, each of the same length.
using Channels = std::vector<std::vector<float>>;

}  // namespace vtkinds

#endif
