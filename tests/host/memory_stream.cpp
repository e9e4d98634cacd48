/*
 * Serves reads, writes and seeks over a byte vector from one shared position, with faults that
 * bend the outcome. Each entry finds its object from the interface pointer and records the call
 * before checking arguments, so refused calls are counted too. Reads and writes clip the size,
 * move the bytes, advance the position and only then return the chosen code, so an injected error
 * can come with data already moved. Seek and tell faults return before any effect.
 */
#include "memory_stream.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace vthost {

// Filled by position, so the order must match the members of Steinberg_IBStreamVtbl.
const Steinberg_IBStreamVtbl MemoryStream::vtbl_ = {
    &MemoryStream::queryInterface, &MemoryStream::addRef, &MemoryStream::release, &MemoryStream::read,
    &MemoryStream::write,          &MemoryStream::seek,   &MemoryStream::tell,
};

namespace {
// Bytes a call may move: what was asked, clipped by a per-call cap.
int64_t capped(int32_t asked, int32_t cap) { return cap >= 0 ? std::min(asked, cap) : asked; }
}  // namespace

MemoryStream::MemoryStream(std::vector<uint8_t> content, int64_t startPosition)
    : bridge_{{&vtbl_}, this}, bytes(std::move(content)), position(startPosition) {}

Steinberg_tresult MemoryStream::queryInterface(void* self, const Steinberg_TUID iid, void** obj) {
    MemoryStream* s = detail::ownerOf<MemoryStream, Steinberg_IBStream>(self);
    ++s->calls.queryInterfaces;
    return detail::answerQuery(iid, obj, self, {Steinberg_FUnknown_iid, Steinberg_IBStream_iid},
                               [self] { addRef(self); });
}

Steinberg_uint32 MemoryStream::addRef(void* self) {
    MemoryStream* s = detail::ownerOf<MemoryStream, Steinberg_IBStream>(self);
    ++s->calls.addRefs;
    return ++s->refCount;
}

Steinberg_uint32 MemoryStream::release(void* self) {
    MemoryStream* s = detail::ownerOf<MemoryStream, Steinberg_IBStream>(self);
    ++s->calls.releases;
    return --s->refCount;
}

Steinberg_tresult MemoryStream::read(void* self, void* buffer, Steinberg_int32 numBytes,
                                     Steinberg_int32* numBytesRead) {
    MemoryStream* s = detail::ownerOf<MemoryStream, Steinberg_IBStream>(self);
    ++s->calls.reads;
    s->calls.readSizes.push_back(numBytes);
    // A null buffer is accepted when zero bytes are asked for.
    if (numBytes < 0 || (buffer == nullptr && numBytes > 0)) return Steinberg_kInvalidArgument;

    const int64_t held = static_cast<int64_t>(s->bytes.size());
    // With 4 bytes held, a reported length of 10 and position 2, up to 8 bytes are available: 2
    // copied from the vector and 6 zeros. A reported length below the held size does not shorten
    // reads.
    const int64_t end = s->faults.zerosUpToReportedLength ? std::max(held, s->faults.reportedLength) : held;
    // A seek may leave the position past the end; that reads as 0 bytes, not a negative count.
    const int64_t available = std::max<int64_t>(0, end - s->position);
    int64_t count = std::min(capped(numBytes, s->faults.maxReadPerCall), available);
    // Tested on the count already clipped, so a short read that stops at or before the byte does
    // not fail. A position already past it fails even when nothing is left to read.
    const bool failing = s->faults.failReadAt >= 0 && s->position + count > s->faults.failReadAt;
    if (failing) count = std::max<int64_t>(0, s->faults.failReadAt - s->position);
    if (count > 0) {
        // Zero when the position is past the held bytes, so the whole read is then filled with
        // zeros.
        const int64_t fromHeld = std::max<int64_t>(0, std::min(count, held - s->position));
        if (fromHeld > 0) std::memcpy(buffer, s->bytes.data() + s->position, static_cast<size_t>(fromHeld));
        std::memset(static_cast<uint8_t*>(buffer) + fromHeld, 0, static_cast<size_t>(count - fromHeld));
    }
    s->position += count;
    if (numBytesRead != nullptr && !s->faults.leaveReadCountUnset) {
        *numBytesRead = static_cast<Steinberg_int32>(count);
    }
    // Passing failReadAt takes precedence over readResult.
    return failing ? Steinberg_kResultFalse : s->faults.readResult;
}

Steinberg_tresult MemoryStream::write(void* self, void* buffer, Steinberg_int32 numBytes,
                                      Steinberg_int32* numBytesWritten) {
    MemoryStream* s = detail::ownerOf<MemoryStream, Steinberg_IBStream>(self);
    ++s->calls.writes;
    s->calls.writeSizes.push_back(numBytes);
    // A negative position is refused because it would index before the vector's start.
    if (numBytes < 0 || (buffer == nullptr && numBytes > 0) || s->position < 0) {
        return Steinberg_kInvalidArgument;
    }

    const int64_t count = capped(numBytes, s->faults.maxWritePerCall);
    const size_t end = static_cast<size_t>(s->position + count);
    // Only grows, so writing in the middle keeps the tail. With 2 bytes held, writing 3 at
    // position 5 makes the size 8 and bytes 2 to 4 zero. A write of 0 bytes past the end still
    // pads up to the position.
    if (s->bytes.size() < end) s->bytes.resize(end);  // a gap after a seek past the end reads as zeros
    if (count > 0) std::memcpy(s->bytes.data() + s->position, buffer, static_cast<size_t>(count));
    s->position += count;
    if (numBytesWritten != nullptr && !s->faults.leaveWriteCountUnset) {
        *numBytesWritten = static_cast<Steinberg_int32>(count);
    }
    return s->faults.writeResult;
}

Steinberg_tresult MemoryStream::seek(void* self, Steinberg_int64 pos, Steinberg_int32 mode,
                                     Steinberg_int64* result) {
    MemoryStream* s = detail::ownerOf<MemoryStream, Steinberg_IBStream>(self);
    ++s->calls.seeks;
    // Recorded before the fault check, so failed seeks appear in the list as well.
    s->calls.seekArgs.push_back({pos, mode, result != nullptr});
    if (s->faults.failSeek &&
        (s->faults.failSeekMode == StreamFaults::kAnyMode || s->faults.failSeekMode == mode)) {
        return s->faults.seekFailResult;
    }

    int64_t base = 0;
    switch (mode) {
        case Steinberg_IBStream_IStreamSeekMode_kIBSeekSet:
            base = 0;
            break;
        case Steinberg_IBStream_IStreamSeekMode_kIBSeekCur:
            base = s->position;
            break;
        case Steinberg_IBStream_IStreamSeekMode_kIBSeekEnd:
            // A reported length of 0 counts as set; only a negative one falls back to the real
            // size.
            base = s->faults.reportedLength >= 0 ? s->faults.reportedLength
                                                 : static_cast<int64_t>(s->bytes.size());
            break;
        default:
            return Steinberg_kInvalidArgument;
    }
    // A target before the start is refused and the position kept, while one past the end is
    // accepted. With 5 bytes, -2 from the end gives 3.
    if (base + pos < 0) return Steinberg_kInvalidArgument;
    s->position = base + pos;
    if (result != nullptr) *result = s->position;
    return Steinberg_kResultOk;
}

Steinberg_tresult MemoryStream::tell(void* self, Steinberg_int64* pos) {
    MemoryStream* s = detail::ownerOf<MemoryStream, Steinberg_IBStream>(self);
    ++s->calls.tells;
    // Comes before the null check, so the injected code is returned even for a null pointer.
    if (s->faults.failTell) return s->faults.tellFailResult;
    if (pos == nullptr) return Steinberg_kInvalidArgument;
    *pos = s->position;
    return Steinberg_kResultOk;
}

}  // namespace vthost
