// Loading a whole host stream into memory, for the component's setState and
// the controller's setComponentState, which read the same state record: the
// plain "Delay" value in milliseconds as a little-endian binary32, 4 bytes.
#ifndef VT_STATE_READ_H
#define VT_STATE_READ_H

#include "vst3.h"

enum { stateRecordSize = 4 };

// Seeks to the end, tells the length, seeks back to the start and reads the
// whole stream in as few calls as the 32-bit read count allows. Returns 0 on
// success: with a positive *length, *data is a heap block the caller frees;
// with a length of 0 or less, *data is null. Returns -1 on failure (a seek or
// tell not answering kResultOk, no memory, a read that delivers another count
// than asked); the caller then owns nothing.
int stateRead(Steinberg_IBStream* stream, void** data, Steinberg_int64* length);

// Loads the stream with stateRead and takes its first four bytes as the
// binary32 "Delay" value, as it lies in memory (little-endian on every
// supported platform). With exactSize only a stream of exactly the record's
// size is a state; otherwise longer streams are accepted too. False, with
// *value untouched, for a failed load, a stream of the wrong size or a NaN.
// The loaded block is freed on every path.
bool stateReadDelayValue(Steinberg_IBStream* stream, bool exactSize, float* value);

#endif
