// Saved-state records as the test host expects them, written here from the
// layout state_record.h gives (its sizes, marker and version), not by the
// record code the modules use: the form the table writes (the 4-byte one for
// the table of the one delay row, the versioned one otherwise), records of
// any entries for the readers' edge cases, and the values a record holds.
#ifndef VT_TEST_TABLE_RECORD_H
#define VT_TEST_TABLE_RECORD_H

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "state_record.h"
#include "table_values.h"

namespace vttable {

using recordBytes = std::vector<uint8_t>;

// Whether the table saves the 4-byte record.
constexpr bool savesShortRecord() {
    return dataParameterCount == 1 && parameterSymbolIs(dataParameters[0].symbol, "delay");
}

// Every row's default as the formats store it.
inline std::vector<float> defaultValues() {
    std::vector<float> values(dataParameterCount);
    parameterDefaults(values.data());
    return values;
}

// The defaults with the delay row at ms.
inline std::vector<float> valuesWithDelay(float ms) {
    std::vector<float> values = defaultValues();
    values[delayRowIndex] = ms;
    return values;
}

// Little-endian, as the record lies in memory on every supported platform.
inline void appendWord(recordBytes& bytes, uint32_t word) {
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(word >> shift));
}

inline void appendFloat(recordBytes& bytes, float value) {
    uint32_t word;
    std::memcpy(&word, &value, 4);
    appendWord(bytes, word);
}

// The 4-byte record of a delay value, as every earlier release saved it.
inline recordBytes shortRecord(float ms) {
    recordBytes bytes;
    appendFloat(bytes, ms);
    return bytes;
}

// A versioned record of these (id, value) entries, in this order; count
// sets the header's count where it is to differ from the entries held.
inline recordBytes versionedRecord(const std::vector<std::pair<uint32_t, float>>& entries,
                                   int64_t count = -1) {
    recordBytes bytes;
    appendWord(bytes, stateRecordMarker);
    appendWord(bytes, stateRecordVersion);
    appendWord(bytes, static_cast<uint32_t>(count < 0 ? static_cast<int64_t>(entries.size()) : count));
    for (const auto& entry : entries) {
        appendWord(bytes, entry.first);
        appendFloat(bytes, entry.second);
    }
    return bytes;
}

// The record the table saves for one value per row, in the table's order.
inline recordBytes tableRecord(const std::vector<float>& values) {
    if (savesShortRecord()) return shortRecord(values[0]);
    std::vector<std::pair<uint32_t, float>> entries;
    for (int i = 0; i < dataParameterCount; ++i)
        entries.emplace_back(dataParameters[i].id, values[static_cast<size_t>(i)]);
    return versionedRecord(entries);
}

// The record the table saves with the delay row at ms and the others at their defaults.
inline recordBytes delayRecord(float ms) { return tableRecord(valuesWithDelay(ms)); }

// The size of the record the table saves.
inline size_t tableRecordSize() { return tableRecord(defaultValues()).size(); }

// An id no row of the table has.
constexpr uint32_t unknownId() {
    uint32_t id = 1;
    while (parameterIndexFromId(id) >= 0) ++id;
    return id;
}

}  // namespace vttable

#endif
