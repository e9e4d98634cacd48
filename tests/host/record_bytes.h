// State records written byte by byte, as a host may hand them over: the
// 4-byte form and the versioned form with any count, ids and values. They
// name no row, so a test build of any table uses them, one without a delay
// row too (table_record.h, which builds the expected records of the delay
// plug-in's table, includes this).
#ifndef VT_TEST_RECORD_BYTES_H
#define VT_TEST_RECORD_BYTES_H

#include <stdint.h>
#include <string.h>

#include <vector>

#include "state_record.h"

namespace vttable {

// The 4-byte record every release has read: one value (the shipped plug-in's
// delay in ms).
inline std::vector<uint8_t> shortRecord(float value) {
    std::vector<uint8_t> bytes(stateRecordShortSize);
    memcpy(bytes.data(), &value, sizeof value);
    return bytes;
}

// A versioned record written entry by entry: any count, ids and values.
struct Entry {
    uint32_t id;
    float value;
};
inline std::vector<uint8_t> versionedRecord(const std::vector<Entry>& entries) {
    std::vector<uint8_t> bytes(static_cast<size_t>(stateRecordHeaderSize) +
                               stateRecordEntrySize * entries.size());
    const uint32_t head[3] = {stateRecordMarker, stateRecordVersion, static_cast<uint32_t>(entries.size())};
    memcpy(bytes.data(), head, sizeof head);
    for (size_t i = 0; i < entries.size(); ++i) {
        unsigned char* entry = &bytes[stateRecordHeaderSize + stateRecordEntrySize * i];
        memcpy(entry, &entries[i].id, sizeof entries[i].id);
        memcpy(entry + 4, &entries[i].value, sizeof entries[i].value);
    }
    return bytes;
}

}  // namespace vttable

#endif
