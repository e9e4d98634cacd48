#include "state_stream.h"

#include <string.h>

namespace {

// One read of exactly count bytes; only the reported count decides, and a
// short read is not retried.
bool readExactly(Steinberg_IBStream* stream, unsigned char* to, int64_t count) {
    Steinberg_int32 got = 0;
    stream->lpVtbl->read(stream, to, static_cast<Steinberg_int32>(count), &got);
    return got == count;
}

}  // namespace

int64_t stateRead(Steinberg_IBStream* stream, bool exactSize, unsigned char* record,
                  Steinberg_int64* length) {
    const Steinberg_IBStreamVtbl* s = stream->lpVtbl;
    if (s->seek(stream, 0, Steinberg_IBStream_IStreamSeekMode_kIBSeekEnd, nullptr) != Steinberg_kResultOk)
        return -1;
    if (s->tell(stream, length) != Steinberg_kResultOk) return -1;
    // Always read from the first byte, wherever the host left the stream.
    if (s->seek(stream, 0, Steinberg_IBStream_IStreamSeekMode_kIBSeekSet, nullptr) != Steinberg_kResultOk)
        return -1;
    // A length no record has is refused as it stands: reading the bytes
    // would not change the answer.
    if (!stateRecordLengthAccepted(*length, exactSize)) return -1;
    // A record of exactly the stream's length is read whole, in one call.
    if (exactSize) return readExactly(stream, record, *length) ? *length : -1;

    // Data that may go on past its record: the short record's bytes, and
    // only when they are a versioned record's marker, its header and then
    // its values, never past the length the stream reported.
    if (!readExactly(stream, record, stateRecordShortSize)) return -1;
    if (*length < stateRecordHeaderSize || !stateRecordStartsVersioned(record)) return stateRecordShortSize;
    const int64_t rest = stateRecordHeaderSize - stateRecordShortSize;
    if (!readExactly(stream, record + stateRecordShortSize, rest)) return -1;
    const int64_t size = stateRecordVersionedSize(record);
    if (size < 0 || size > *length) return stateRecordHeaderSize;
    if (!readExactly(stream, record + stateRecordHeaderSize, size - stateRecordHeaderSize)) return -1;
    return size;
}

bool stateReadValues(Steinberg_IBStream* stream, bool exactSize, float* values) {
    unsigned char record[stateRecordMaxSize];
    Steinberg_int64 length = 0;
    const int64_t read = stateRead(stream, exactSize, record, &length);
    return read >= 0 && stateRecordDecode(stateTableOfPlugin(), record, read, exactSize, values);
}
