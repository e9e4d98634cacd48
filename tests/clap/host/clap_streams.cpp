/*
 * Each stream hands out a C struct whose ctx points back at the stream object, and the static
 * callbacks cast it to reach the bytes, counters and faults. Both size a call through allowed(),
 * which reads the faults afresh, so a test may change them between calls.
 */
#include "clap_streams.h"

#include <algorithm>
#include <cstring>

#include "table_record.h"

namespace vtclap {

namespace {

// How many bytes a call moves, or -1 for a failing call.
int64_t allowed(const StreamFaults& faults, int call, uint64_t asked, uint64_t available) {
    if (faults.failFromCall >= 0 && call >= faults.failFromCall) return -1;
    uint64_t n = std::min(asked, available);
    // Asked 8 with 5 available and a cap of 3, the call moves 3; a cap of 0 moves nothing.
    if (faults.maxPerCall >= 0) n = std::min<uint64_t>(n, static_cast<uint64_t>(faults.maxPerCall));
    return static_cast<int64_t>(n);
}

}  // namespace

InputStream::InputStream(std::vector<uint8_t> content) : bytes(std::move(content)), stream_{this, read} {}

int64_t InputStream::read(const clap_istream* stream, void* buffer, uint64_t size) {
    auto* self = static_cast<InputStream*>(stream->ctx);
    self->largestAsk = std::max(self->largestAsk, size);
    const uint64_t available = self->faults.endless ? UINT64_MAX : self->bytes.size() - self->position;
    const int64_t n = allowed(self->faults, self->reads++, size, available);
    if (n <= 0) return n;
    // Endless reads push position past the content, where the plain unsigned subtraction would
    // wrap.
    const size_t held = self->bytes.size() > self->position ? self->bytes.size() - self->position : 0;
    const size_t copied = std::min(held, static_cast<size_t>(n));
    if (copied > 0) std::memcpy(buffer, self->bytes.data() + self->position, copied);
    // With 3 bytes held and n = 8, 3 are copied and 5 zeroed.
    std::memset(static_cast<uint8_t*>(buffer) + copied, 0, static_cast<size_t>(n) - copied);
    self->position += static_cast<size_t>(n);
    return self->faults.overReport ? n + 1 : n;
}

OutputStream::OutputStream() : stream_{this, write} {}

int64_t OutputStream::write(const clap_ostream* stream, const void* buffer, uint64_t size) {
    auto* self = static_cast<OutputStream*>(stream->ctx);
    // Checked before allowed(), so a stalled stream returns 0 even where failFromCall would give
    // -1.
    if (self->faults.stall) {
        self->writes += 1;
        return 0;
    }
    const int64_t n = allowed(self->faults, self->writes++, size, UINT64_MAX);
    if (n <= 0) return n;
    const auto* from = static_cast<const uint8_t*>(buffer);
    self->bytes.insert(self->bytes.end(), from, from + n);
    return self->faults.overReport ? n + 1 : n;
}

std::vector<uint8_t> recordOf(float ms) { return vttable::recordWithDelay(ms); }

}  // namespace vtclap
