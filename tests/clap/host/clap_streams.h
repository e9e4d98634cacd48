// The host's byte streams for state, over a vector, with the faults a host's
// stream may show: short counts, errors from some call on, a count larger
// than asked, a stream that stops moving.
#ifndef VT_TEST_CLAP_STREAMS_H
#define VT_TEST_CLAP_STREAMS_H

#include <cstdint>
#include <vector>

#include "clap.h"

namespace vtclap {

// Faults, all off by default.
struct StreamFaults {
    int64_t maxPerCall = -1;  // < 0: no cap; otherwise at most this many bytes per call
    int failFromCall = -1;    // < 0: never; otherwise this call (0-based) and all later return -1
    bool overReport = false;  // every call reports one byte more than it moved
    bool stall = false;       // every call moves nothing and returns 0 (writes only)
    bool endless = false;     // past the content, reads give zeros and never end (reads only)
};

class InputStream {
  public:
    explicit InputStream(std::vector<uint8_t> content = {});
    InputStream(const InputStream&) = delete;
    InputStream& operator=(const InputStream&) = delete;
    const clap_istream* stream() const { return &stream_; }

    std::vector<uint8_t> bytes;
    size_t position = 0;
    StreamFaults faults;
    int reads = 0;
    uint64_t largestAsk = 0;  // the most bytes one read asked for

  private:
    static int64_t read(const clap_istream* stream, void* buffer, uint64_t size);
    clap_istream stream_;
};

class OutputStream {
  public:
    OutputStream();
    OutputStream(const OutputStream&) = delete;
    OutputStream& operator=(const OutputStream&) = delete;
    const clap_ostream* stream() const { return &stream_; }

    std::vector<uint8_t> bytes;
    StreamFaults faults;
    int writes = 0;

  private:
    static int64_t write(const clap_ostream* stream, const void* buffer, uint64_t size);
    clap_ostream stream_;
};

// The record the table saves with the delay row at ms and every other row
// at its default (tests/host/table_record.h).
std::vector<uint8_t> recordOf(float ms);

}  // namespace vtclap

#endif
