// The kinds test build as its tests see it: the rows of
// tests/kinds/parameters.json (through the header the build generates from
// it, so ids, ranges, defaults and labels are read, not written here), its
// channels, and where its modules lie.
#ifndef VT_TEST_KINDS_TABLE_H
#define VT_TEST_KINDS_TABLE_H

#include <string>

#include "module_loader.h"
#include "parameter_table.h"

namespace vtkinds {

constexpr parameterDef kRows[] = {
#include VT_KINDS_PARAMETER_ROWS
};
constexpr int kRowCount = static_cast<int>(sizeof kRows / sizeof kRows[0]);

constexpr int rowOf(const char* symbol) {
    for (int i = 0; i < kRowCount; ++i)
        if (parameterSymbolIs(kRows[i].symbol, symbol)) return i;
    return -1;
}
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

constexpr const char* kVst3Bundle = VT_KINDS_VST3_BUNDLE;
constexpr const char* kClapId = VT_KINDS_CLAP_ID;
constexpr const char* kLv2Uri = VT_KINDS_LV2_URI;

// The CLAP file and the LV2 bundle lie in their own folder below the bundle
// root, apart from the shipped ones; the VST3 bundle beside the shipped.
inline std::string kindsFolder() { return vthost::bundleRoot() + "/" VT_KINDS_FOLDER; }
inline std::string clapFile() { return kindsFolder() + "/" VT_KINDS_BUNDLE ".clap"; }
inline std::string lv2Bundle() { return kindsFolder() + "/" VT_KINDS_BUNDLE ".lv2"; }

}  // namespace vtkinds

#endif
