/*
 * Prints the saved bytes, then decides from their length and first bytes which record form they
 * hold. A versioned record must pass the size check before its entries are read, since wordAt and
 * valueAt check no bounds themselves. Each entry's id is looked up in the caller's names.
 */
#include "state_report.h"

#include <cstring>

#include "report_text.h"
#include "state_record.h"

namespace vtinfo {

namespace {

// Copied with memcpy because the position in the byte vector need not be aligned for a word. Four
// bytes must remain from at on.
uint32_t wordAt(const std::vector<uint8_t>& bytes, size_t at) {
    uint32_t word;
    std::memcpy(&word, &bytes[at], sizeof word);
    return word;
}

float valueAt(const std::vector<uint8_t>& bytes, size_t at) {
    float value;
    std::memcpy(&value, &bytes[at], sizeof value);
    return value;
}

std::string nameOf(uint32_t id, const std::vector<NamedId>& names) {
    for (const NamedId& named : names)
        if (named.id == id) return " name=" + inQuotes(named.name);
    return " name=none";
}

}  // namespace

void reportState(std::ostream& out, const std::string& indent, const std::vector<uint8_t>& bytes,
                 const std::vector<NamedId>& names) {
    out << indent << "state bytes=" << bytes.size() << " hex=" << inQuotes(hexBytes(bytes)) << "\n";
    const auto size = static_cast<int64_t>(bytes.size());
    if (size >= stateRecordShortSize && stateRecordStartsVersioned(bytes.data())) {
        // The header's size is asked for only when a whole header is there; a marker with less
        // behind it gets -1 and is reported as not understood.
        const int64_t recordSize =
            size >= stateRecordHeaderSize ? stateRecordVersionedSize(bytes.data()) : -1;
        if (recordSize < 0 || recordSize != size) {
            out << indent << "record form=versioned valid=no reason="
                << inQuotes(recordSize < 0 ? "header not understood"
                                           : "length differs from the header's count")
                << "\n";
            return;
        }
        out << indent << "record form=versioned version=" << wordAt(bytes, 4) << " count=" << wordAt(bytes, 8)
            << "\n";
        // The sizes are equal here, so the steps end at the last byte. An entry is its id, then
        // its value four bytes on.
        for (int64_t at = stateRecordHeaderSize; at < size; at += stateRecordEntrySize) {
            const uint32_t id = wordAt(bytes, static_cast<size_t>(at));
            out << indent << "entry id=" << hex32(id) << " value=" << number(valueAt(bytes, size_t(at) + 4))
                << nameOf(id, names) << "\n";
        }
    } else if (size == stateRecordShortSize) {
        out << indent << "record form=short value=" << number(valueAt(bytes, 0)) << "\n";
    } else {
        out << indent << "record form=none reason=" << inQuotes("neither the 4-byte nor the versioned form")
            << "\n";
    }
}

}  // namespace vtinfo
