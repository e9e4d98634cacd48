// The two-parameter test build as its tests see it: the rows of
// tests/params/parameters.json (through the header the build generates from
// it, so the expected ids, ranges, defaults and texts are read, not written
// here), where its modules lie, and its records.
#ifndef VT_TEST_TWO_TABLE_H
#define VT_TEST_TWO_TABLE_H

#include <stdint.h>
#include <string.h>

#include <string>
#include <vector>

#include "module_loader.h"
#include "parameter_table.h"
#include "state_record.h"
#include "table_record.h"

namespace vttwo {

constexpr parameterDef kRows[] = {
#include VT_TWO_PARAMETER_ROWS
};
constexpr int kRowCount = static_cast<int>(sizeof kRows / sizeof kRows[0]);

constexpr int rowOf(const char* symbol) { return parameterIndexInRows(kRows, symbol); }
constexpr int kDelay = rowOf("delay");
constexpr int kLevel = rowOf("level");
static_assert(kRowCount == 2 && kDelay >= 0 && kLevel >= 0, "the test table holds delay and level");
// The table as the test build's record code sees it: its plugin.json names
// the delay row for the 4-byte record, as the shipped one does.
constexpr stateTable kTable{kRows, kRowCount, kDelay};

// The gain a fresh instance plays with: the level's default, as the test core
// turns a level into a gain. The core starts at a gain of 1; the table's
// default differs, so only a default handed to the core gives this.
const float kDefaultGain = static_cast<float>(kRows[kLevel].defaultValue) / 100.0f;

constexpr int kChannels = VT_TWO_CHANNELS;
constexpr const char* kVst3Bundle = VT_TWO_VST3_BUNDLE;
constexpr const char* kClapId = VT_TWO_CLAP_ID;
constexpr const char* kLv2Uri = VT_TWO_LV2_URI;

// The test build's CLAP file and LV2 bundle lie in params/ below the bundle
// root, apart from the shipped ones; the VST3 bundle beside the shipped.
inline std::string paramsFolder() { return vthost::bundleRoot() + "/params"; }
inline std::string clapFile() { return paramsFolder() + "/" VT_TWO_BUNDLE ".clap"; }

inline double normalized(int row, double plain) { return parameterNormalizedFromPlain(kRows[row], plain); }

// A record of the values of both rows, as the test table writes it.
inline std::vector<uint8_t> recordOf(float delayMs, float level) {
    float values[kRowCount];
    values[kDelay] = delayMs;
    values[kLevel] = level;
    std::vector<uint8_t> bytes(static_cast<size_t>(stateRecordSize(kTable)));
    stateRecordEncode(kTable, values, bytes.data());
    return bytes;
}

// Records written by hand: a versioned one entry by entry, the 4-byte one
// the shipped plug-in saves.
using vttable::Entry;
using vttable::shortRecord;
using vttable::versionedRecord;

// The values a record holds for this table, or an empty list when it refuses it.
inline std::vector<float> decoded(const std::vector<uint8_t>& bytes) {
    std::vector<float> values(kRowCount, -1.0f);
    if (!stateRecordDecode(kTable, bytes.data(), static_cast<int64_t>(bytes.size()), true, values.data()))
        return {};
    return values;
}

constexpr uint32_t kUnknownId = 0x0BADF00D;

}  // namespace vttwo

#endif
