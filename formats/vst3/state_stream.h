// Loading a whole host stream into memory, for the component's setState and
// the controller's setComponentState, which read the same state record
// (state_record.h).
#ifndef VT_STATE_STREAM_H
#define VT_STATE_STREAM_H

#include "state_record.h"
#include "vst3.h"

// Seeks to the end, tells the length, seeks back to the start and reads the
// whole stream in as few calls as the 32-bit read count allows. Returns 0 on
// success: with a positive *length, *data is a heap block the caller frees;
// with a length of 0 or less, *data is null. Returns -1 on failure (a seek or
// tell not answering kResultOk, no memory, a read that delivers another count
// than asked); the caller then owns nothing.
int stateRead(Steinberg_IBStream* stream, void** data, Steinberg_int64* length);

// Loads the stream with stateRead and decodes it as the state record
// (stateRecordDecode, with exactSize as given). False, with *value untouched,
// for a failed load or a refused record. The loaded block is freed on every
// path.
bool stateReadDelayValue(Steinberg_IBStream* stream, bool exactSize, float* value);

#endif
