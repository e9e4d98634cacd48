/*
 * Turns the values of a parameter table into the bytes of a saved record and back. The table alone
 * decides which form is written, and the size and encode functions ask the same test, so a buffer
 * of stateRecordSize bytes fits what stateRecordEncode writes. Decoding judges the length first,
 * then looks for a versioned header, and tries the short form last. Both decoders refuse bad data
 * before they touch the caller's values.
 */
#include "state_record.h"

#include <string.h>

namespace {

// The first match wins, so ids must be unique within a table for every row to be reachable.
int rowOfId(stateTable table, uint32_t id) {
    for (int i = 0; i < table.count; ++i)
        if (table.rows[i].id == id) return i;
    return -1;
}

// The short form holds one value: it is written where its row is the whole table.
bool writesShortForm(stateTable table) { return table.count == 1 && table.shortRow == 0; }

// A stored value as a row takes it, in single precision: clamped to its
// range, and a whole number, a switch or a list's index on its nearest step.
float rowValue(const parameterDef& row, double value) {
    return static_cast<float>(parameterIsDiscrete(row) ? parameterPlainFromHostValue(row, value)
                                                       : parameterClampPlain(row, value));
}

void defaults(stateTable table, float* values) {
    for (int i = 0; i < table.count; ++i) values[i] = rowValue(table.rows[i], table.rows[i].defaultValue);
}

// Copied with memcpy because the bytes may lie at any alignment.
uint32_t word(const unsigned char* bytes) {
    uint32_t value;
    memcpy(&value, bytes, sizeof value);
    return value;
}

void putWord(unsigned char* bytes, uint32_t value) { memcpy(bytes, &value, sizeof value); }

// The size a versioned record at data says it has, or -1 when data holds no
// versioned header.
int64_t versionedSize(const unsigned char* data, int64_t length) {
    // The length is tested first, so the header words are read only when all 12 bytes are there.
    if (length < stateRecordHeaderSize || word(data) != stateRecordMarker ||
        word(data + 4) != stateRecordVersion)
        return -1;
    const uint32_t count = word(data + 8);
    if (count > stateRecordMaxEntries) return -1;
    // A count of 3 gives 12 + 8 x 3 = 36 bytes.
    return stateRecordHeaderSize + stateRecordEntrySize * count;
}

// Passes 12 (no entries), 20, 28 and so on up to 524; 16 fails, as it would cut an entry in half.
bool isVersionedLength(int64_t length) {
    return length >= stateRecordHeaderSize && length <= stateRecordMaxSize &&
           (length - stateRecordHeaderSize) % stateRecordEntrySize == 0;
}

bool decodeVersioned(stateTable table, const unsigned char* data, int64_t size, float* values) {
    // Filled aside and copied out at the end, so a NaN halfway leaves values untouched. The table
    // may have at most stateRecordMaxEntries rows.
    float read[stateRecordMaxEntries];
    defaults(table, read);
    for (int64_t at = stateRecordHeaderSize; at < size; at += stateRecordEntrySize) {
        const int row = rowOfId(table, word(data + at));
        // Skipped before its value is read, so a NaN under an unknown id does not refuse the
        // record.
        if (row < 0) continue;
        float value;
        memcpy(&value, data + at + 4, sizeof value);
        if (value != value) return false;
        // When an id occurs twice, the later entry wins.
        read[row] = rowValue(table.rows[row], value);
    }
    memcpy(values, read, sizeof(float) * static_cast<size_t>(table.count));
    return true;
}

bool decodeShort(stateTable table, const unsigned char* data, float* values) {
    const int row = table.shortRow;
    float stored;
    memcpy(&stored, data, sizeof stored);
    // Must come before defaults, which already writes to values.
    if (row < 0 || row >= table.count || stored != stored) return false;
    defaults(table, values);
    values[row] = rowValue(table.rows[row], stored);
    return true;
}

}  // namespace

int64_t stateRecordSize(stateTable table) {
    return writesShortForm(table) ? stateRecordShortSize
                                  : stateRecordHeaderSize + stateRecordEntrySize * table.count;
}

void stateRecordEncode(stateTable table, const float* values, unsigned char* bytes) {
    if (writesShortForm(table)) {
        memcpy(bytes, values, sizeof(float));
        return;
    }
    putWord(bytes, stateRecordMarker);
    putWord(bytes + 4, stateRecordVersion);
    putWord(bytes + 8, static_cast<uint32_t>(table.count));
    for (int i = 0; i < table.count; ++i) {
        // Entry 2 starts at 12 + 8 x 2 = 28.
        unsigned char* entry = bytes + stateRecordHeaderSize + stateRecordEntrySize * i;
        putWord(entry, table.rows[i].id);
        memcpy(entry + 4, &values[i], sizeof(float));
    }
}

bool stateRecordLengthAccepted(int64_t length, bool exactSize) {
    if (!exactSize) return length >= stateRecordShortSize;
    return length == stateRecordShortSize || isVersionedLength(length);
}

bool stateRecordStartsVersioned(const unsigned char* bytes) { return word(bytes) == stateRecordMarker; }

int64_t stateRecordVersionedSize(const unsigned char* header) {
    // Only the 12 header bytes are read, though the size returned may be larger.
    return versionedSize(header, stateRecordHeaderSize);
}

bool stateRecordDecode(stateTable table, const void* data, int64_t length, bool exactSize, float* values) {
    if (!stateRecordLengthAccepted(length, exactSize) || !data) return false;
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    const int64_t available = length < stateRecordMaxSize ? length : stateRecordMaxSize;
    const int64_t size = versionedSize(bytes, available);
    if (size >= 0 && (exactSize ? size == length : size <= available))
        return decodeVersioned(table, bytes, size, values);
    // Exactly sized data of a versioned length is a versioned record or nothing.
    if (exactSize && length != stateRecordShortSize) return false;
    // A longer, inexact record whose versioned header was refused or whose entries are cut short
    // also lands here; its marker reads as a NaN, so decodeShort refuses it.
    return decodeShort(table, bytes, values);
}
