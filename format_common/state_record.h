// The saved state of every format: the plain values of the parameter table's
// rows. Two forms, both little-endian as they lie in memory on every
// supported platform:
//   short      4 bytes, one row's value as a binary32: the form a plug-in
//              may choose in plugin.json ("stateRecord": {"shortRow": ...})
//              for the releases that saved it, written where that row is the
//              whole table;
//   versioned  the marker, the version (1) and the count as 32-bit words,
//              then per value its id (32 bits) and the value (binary32):
//              what every other table writes.
// A versioned record is read by every table, a short one by a table that
// names its row: ids the table does not know are skipped, rows the record
// lacks get their defaults. The marker read as a
// short record is a NaN, which every reader of the short form refuses, so no
// release takes a versioned record for a short one.
#ifndef VT_STATE_RECORD_H
#define VT_STATE_RECORD_H

#include <stdint.h>

#include "parameter_table.h"
#include "product.h"

constexpr int64_t stateRecordShortSize = 4;
constexpr int64_t stateRecordHeaderSize = 12;
constexpr int64_t stateRecordEntrySize = 8;
// The most values a record read here may hold, so that every read is bounded.
constexpr int64_t stateRecordMaxEntries = 64;
constexpr int64_t stateRecordMaxSize = stateRecordHeaderSize + stateRecordEntrySize * stateRecordMaxEntries;
constexpr uint32_t stateRecordMarker = 0x7FF15456;  // "VT" then a NaN's top bytes
constexpr uint32_t stateRecordVersion = 1;

// A table as the record code sees it; the shipped one is stateTableOfPlugin().
struct stateTable {
    const parameterDef* rows;
    int count;
    // The row a short record holds, or -1 where the plug-in reads and writes
    // the versioned form only.
    int shortRow = -1;
};
inline stateTable stateTableOfPlugin() {
    return stateTable{dataParameters, dataParameterCount, parameterIndexFromSymbol(VT_STATE_SHORT_ROW)};
}
static_assert(dataParameterCount <= stateRecordMaxEntries, "a record holds at most 64 values");

// The size of the record the table writes.
int64_t stateRecordSize(stateTable table);

// Writes the record of values[0..count) into bytes[0..stateRecordSize).
void stateRecordEncode(stateTable table, const float* values, unsigned char* bytes);

// Whether data of `length` bytes can hold a record, judged by its length
// alone. With exactSize a record is exactly its size; otherwise longer data
// is accepted too, and only the record at its start counts.
bool stateRecordLengthAccepted(int64_t length, bool exactSize);

// For readers that take a record in steps: whether the first 4 bytes are a
// versioned record's marker, and the size a versioned record's 12-byte
// header gives (-1 for a header no record has).
bool stateRecordStartsVersioned(const unsigned char* bytes);
int64_t stateRecordVersionedSize(const unsigned char* header);

// Reads a record of either form into values[0..count): the defaults first,
// then every value of a known id. False, with values untouched, for a length
// stateRecordLengthAccepted refuses, a malformed record, a NaN for a known
// id, or a short record for a table that names no row for it. Any other value,
// infinities included, comes back clamped to its row's range, as every
// format stores it.
bool stateRecordDecode(stateTable table, const void* data, int64_t length, bool exactSize, float* values);

#endif
