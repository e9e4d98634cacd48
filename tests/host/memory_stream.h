// A host byte stream over a vector, with faults a test can switch on to see
// how the module copes with a stream that misbehaves.
#ifndef VT_TEST_HOST_MEMORY_STREAM_H
#define VT_TEST_HOST_MEMORY_STREAM_H

#include <cstdint>
#include <vector>

#include "host_object.h"
#include "vst3.h"

namespace vthost {

// Faults, all off by default. Counts are clipped by the caps first; the
// result codes then replace what would have been returned.
struct StreamFaults {
    static constexpr int32_t kAnyMode = -1;

    bool failSeek = false;            // seek returns seekFailResult, does not move
    int32_t failSeekMode = kAnyMode;  // only seeks with this mode fail
    Steinberg_tresult seekFailResult = Steinberg_kResultFalse;
    bool failTell = false;  // tell returns tellFailResult, leaves *pos
    Steinberg_tresult tellFailResult = Steinberg_kResultFalse;
    int32_t maxReadPerCall = -1;                          // < 0: no cap (short reads otherwise)
    int64_t failReadAt = -1;  // >= 0: no read passes this byte; one that would returns kResultFalse
    int32_t maxWritePerCall = -1;                         // < 0: no cap (short writes otherwise)
    Steinberg_tresult readResult = Steinberg_kResultOk;   // returned by every read, counts unchanged
    Steinberg_tresult writeResult = Steinberg_kResultOk;  // returned by every write, counts unchanged
    bool leaveReadCountUnset = false;                     // read never stores *numBytesRead
    bool leaveWriteCountUnset = false;                    // write never stores *numBytesWritten
    // >= 0: where a seek to the end goes (and tell then reports), whatever
    // the stream holds: a stream that claims more, or fewer, bytes than it has.
    int64_t reportedLength = -1;
    // Reads past the held bytes give zeros up to the reported length: a
    // stream that delivers all it claims without holding it.
    bool zerosUpToReportedLength = false;
};

struct SeekCall {
    int64_t pos;
    int32_t mode;
    bool resultPointerGiven;
};

// What the module asked of the stream.
struct StreamCalls {
    int reads = 0, writes = 0, seeks = 0, tells = 0;
    int queryInterfaces = 0, addRefs = 0, releases = 0;
    std::vector<int32_t> readSizes;   // numBytes asked, per read call
    std::vector<int32_t> writeSizes;  // numBytes asked, per write call
    std::vector<SeekCall> seekArgs;   // per seek call
};

// Lives on the stack: addRef and release are counted, nothing is freed.
// queryInterface answers FUnknown and IBStream.
class MemoryStream {
    // First member: the interface pointer is the object's own address.
    detail::Bridge<Steinberg_IBStream, MemoryStream> bridge_;

  public:
    explicit MemoryStream(std::vector<uint8_t> content = {}, int64_t startPosition = 0);
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;

    Steinberg_IBStream* ibstream() { return &bridge_.iface; }

    std::vector<uint8_t> bytes;  // the stream's content; write grows it
    int64_t position = 0;        // where the next read or write starts
    StreamFaults faults;
    StreamCalls calls;
    uint32_t refCount = 1;  // held by the test

  private:
    static Steinberg_tresult queryInterface(void* self, const Steinberg_TUID iid, void** obj);
    static Steinberg_uint32 addRef(void* self);
    static Steinberg_uint32 release(void* self);
    static Steinberg_tresult read(void* self, void* buffer, Steinberg_int32 numBytes,
                                  Steinberg_int32* numBytesRead);
    static Steinberg_tresult write(void* self, void* buffer, Steinberg_int32 numBytes,
                                   Steinberg_int32* numBytesWritten);
    static Steinberg_tresult seek(void* self, Steinberg_int64 pos, Steinberg_int32 mode,
                                  Steinberg_int64* result);
    static Steinberg_tresult tell(void* self, Steinberg_int64* pos);

    static const Steinberg_IBStreamVtbl vtbl_;
};

}  // namespace vthost

#endif
