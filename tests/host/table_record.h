// The saved state as the build's table writes it (format_common/state_record.h):
// the 4-byte form where the table is the one row plugin.json chose for it
// (stateRecord.shortRow), the versioned form otherwise. Tests build their
// expected records here, from the table's rows and defaults, so that they
// hold for any table; tests of one form ask shortForm() first. Records
// written byte by byte, of any table, are in record_bytes.h.
#ifndef VT_TEST_TABLE_RECORD_H
#define VT_TEST_TABLE_RECORD_H

#include <stdint.h>
#include <string.h>

#include <vector>

#include "record_bytes.h"
#include "state_record.h"
#include "table_values.h"

namespace vttable {

inline bool shortForm() { return stateRecordSize(stateTableOfPlugin()) == stateRecordShortSize; }

// Every row's default as the formats store it.
inline std::vector<float> defaults() {
    std::vector<float> values(static_cast<size_t>(dataParameterCount));
    parameterDefaults(values.data());
    return values;
}

// The record of these values, one per row, as the build writes it.
inline std::vector<uint8_t> recordOf(const std::vector<float>& values) {
    std::vector<uint8_t> bytes(static_cast<size_t>(stateRecordSize(stateTableOfPlugin())));
    stateRecordEncode(stateTableOfPlugin(), values.data(), bytes.data());
    return bytes;
}

// The record of the defaults with this delay in ms: what a plug-in saves
// after only its delay was set.
inline std::vector<uint8_t> recordWithDelay(float ms) {
    std::vector<float> values = defaults();
    values[delayRowIndex] = ms;
    return recordOf(values);
}

// The table's rows as entries of a versioned record, with these values.
inline std::vector<Entry> entriesOf(const std::vector<float>& values) {
    std::vector<Entry> entries;
    for (int i = 0; i < dataParameterCount; ++i) entries.push_back({dataParameters[i].id, values[i]});
    return entries;
}

// The table's rows with these values, then entries of ids the table does not
// hold, up to count entries in all.
inline std::vector<Entry> entriesPadded(const std::vector<float>& values, int count) {
    std::vector<Entry> entries = entriesOf(values);
    for (uint32_t id = 0x0BAD0000; static_cast<int>(entries.size()) < count; ++id)
        if (parameterIndexFromId(id) < 0) entries.push_back({id, 1.0f});
    return entries;
}

}  // namespace vttable

#endif
