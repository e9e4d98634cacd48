/* IBStream: the host's byte stream, used for saved state. */
#ifndef VT_VST3_STREAM_H
#define VT_VST3_STREAM_H

#include "vst3_base.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct Steinberg_IBStreamVtbl {
    STEINBERG_FUNKNOWN_METHODS
    /* Reads up to numBytes into buffer; *numBytesRead (if given) receives the count. */
    Steinberg_tresult (*read)(void* thisInterface, void* buffer, Steinberg_int32 numBytes,
                              Steinberg_int32* numBytesRead);
    /* Writes numBytes from buffer; *numBytesWritten (if given) receives the count. */
    Steinberg_tresult (*write)(void* thisInterface, void* buffer, Steinberg_int32 numBytes,
                               Steinberg_int32* numBytesWritten);
    /* Moves to pos relative to mode (kIBSeekSet/Cur/End); *result (if given) gets the position. */
    Steinberg_tresult (*seek)(void* thisInterface, Steinberg_int64 pos, Steinberg_int32 mode,
                              Steinberg_int64* result);
    /* Reports the current position in *pos. */
    Steinberg_tresult (*tell)(void* thisInterface, Steinberg_int64* pos);
} Steinberg_IBStreamVtbl;

typedef struct Steinberg_IBStream {
    const struct Steinberg_IBStreamVtbl* lpVtbl;
} Steinberg_IBStream;

static const Steinberg_TUID Steinberg_IBStream_iid =
    STEINBERG_UID(0xC3BF6EA2, 0x30994752, 0x9B6BF990, 0x1EE33E9B);

VT_STATIC_ASSERT(sizeof(Steinberg_IBStreamVtbl) == 7 * sizeof(void*), "IBStream table");

#ifdef __cplusplus
}
#endif

#endif
