// The saved state of a fresh instance as the report shows it: its bytes,
// and the record they hold, read as it lies (the values as saved, not as a
// loader would clamp them), with each id's parameter name where it is known.
#ifndef VT_INFO_STATE_REPORT_H
#define VT_INFO_STATE_REPORT_H

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace vtinfo {

struct NamedId {
    uint32_t id;
    std::string name;
};

// Writes "state bytes=N hex=..." and one "record ..." line, then an
// "entry ..." line per value of a versioned record, each line after indent.
void reportState(std::ostream& out, const std::string& indent, const std::vector<uint8_t>& bytes,
                 const std::vector<NamedId>& names);

}  // namespace vtinfo

#endif
