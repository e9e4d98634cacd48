#include "state_stream.h"

int stateRead(Steinberg_IBStream* stream, bool exactSize, unsigned char* record, Steinberg_int64* length) {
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
    // Only the count decides; a stream that leaves it unset read nothing.
    // A short read is not retried.
    Steinberg_int32 got = 0;
    s->read(stream, record, stateRecordSize, &got);
    return got == stateRecordSize ? 0 : -1;
}

bool stateReadDelayValue(Steinberg_IBStream* stream, bool exactSize, float* value) {
    unsigned char record[stateRecordSize];
    Steinberg_int64 length = 0;
    return stateRead(stream, exactSize, record, &length) == 0 &&
           stateRecordDecode(record, length, exactSize, value);
}
