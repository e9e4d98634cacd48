// The saved record as the fuzz models read it back: it must have the form
// the table writes (the 4-byte record for the table of the one delay row,
// else the versioned one with every row's id in the table's order), and the
// models, which follow the delay row alone, take its "Delay" value from it.
#ifndef VT_FUZZ_RECORD_H
#define VT_FUZZ_RECORD_H

#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz_input.h"
#include "state_record.h"
#include "table_values.h"

namespace vtfuzz {

inline uint32_t word(const std::vector<uint8_t>& bytes, size_t at) {
    uint32_t w;
    std::memcpy(&w, bytes.data() + at, 4);
    return w;
}

inline float bitsAsFloat(uint32_t bits) {
    float v;
    std::memcpy(&v, &bits, 4);
    return v;
}

inline float delayOfSaved(const std::vector<uint8_t>& bytes) {
    const bool shortForm = stateRecordSize(stateTableOfPlugin()) == stateRecordShortSize;
    const size_t entries = static_cast<size_t>(dataParameterCount);
    const size_t size =
        shortForm ? stateRecordShortSize : stateRecordHeaderSize + stateRecordEntrySize * entries;
    VT_FUZZ_CHECK(bytes.size() == size, "saved %zu bytes, want %zu", bytes.size(), size);
    if (shortForm) return bitsAsFloat(word(bytes, 0));
    VT_FUZZ_CHECK(word(bytes, 0) == stateRecordMarker && word(bytes, 4) == stateRecordVersion &&
                      word(bytes, 8) == entries,
                  "saved a record with another header");
    for (size_t i = 0; i < entries; ++i)
        VT_FUZZ_CHECK(word(bytes, stateRecordHeaderSize + stateRecordEntrySize * i) == dataParameters[i].id,
                      "saved entry %zu under another id", i);
    return bitsAsFloat(word(bytes, stateRecordHeaderSize + stateRecordEntrySize * delayRowIndex + 4));
}

}  // namespace vtfuzz

#endif
