#include "state_stream.h"

#include <stdint.h>
#include <stdlib.h>

int stateRead(Steinberg_IBStream* stream, void** data, Steinberg_int64* length) {
    const Steinberg_IBStreamVtbl* s = stream->lpVtbl;
    if (s->seek(stream, 0, Steinberg_IBStream_IStreamSeekMode_kIBSeekEnd, nullptr) != Steinberg_kResultOk)
        return -1;
    if (s->tell(stream, length) != Steinberg_kResultOk) return -1;
    // Always read from the first byte, wherever the host left the stream.
    if (s->seek(stream, 0, Steinberg_IBStream_IStreamSeekMode_kIBSeekSet, nullptr) != Steinberg_kResultOk)
        return -1;
    if (*length <= 0) {
        *data = nullptr;
        return 0;
    }
    if (static_cast<uint64_t>(*length) > SIZE_MAX) return -1;
    char* block = static_cast<char*>(malloc(static_cast<size_t>(*length)));
    if (!block) return -1;
    for (Steinberg_int64 offset = 0; offset < *length;) {
        Steinberg_int64 rest = *length - offset;
        Steinberg_int32 chunk = rest > INT32_MAX ? INT32_MAX : static_cast<Steinberg_int32>(rest);
        // Only the count decides; a stream that leaves it unset read nothing.
        Steinberg_int32 got = 0;
        s->read(stream, block + offset, chunk, &got);
        if (got != chunk) {
            free(block);
            return -1;
        }
        offset += chunk;
    }
    *data = block;
    return 0;
}

bool stateReadDelayValue(Steinberg_IBStream* stream, bool exactSize, float* value) {
    void* data = nullptr;
    Steinberg_int64 length = 0;
    if (stateRead(stream, &data, &length) != 0) return false;
    const bool accepted = stateRecordDecode(data, length, exactSize, value);
    free(data);  // null for an empty stream
    return accepted;
}
