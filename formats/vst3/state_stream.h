// Reading the state record from a host stream, for the component's setState
// and the controller's setComponentState, which read the same record
// (state_record.h). The stream's reported length alone decides whether there
// is a record to read; only the record's own bytes are then read, at most
// stateRecordMaxSize of them, into the caller's buffer, so neither memory nor
// reads ever grow with what a stream claims to hold.
#ifndef VT_STATE_STREAM_H
#define VT_STATE_STREAM_H

#include "state_record.h"
#include "vst3.h"

// Seeks to the end, tells the length into *length and seeks back to the
// start, so the record is read from the first byte wherever the host left
// the stream. Then, only if the record's size rule (stateRecordLengthAccepted
// with exactSize) takes that length, reads the record's bytes into
// record[0..stateRecordMaxSize): with exactSize the whole stream in one
// call; otherwise the short record's 4 bytes, and only after a versioned
// record's marker its header and values, one call each. Returns the count of
// bytes read; -1 when a seek or tell does not answer kResultOk, when the
// length is not a record's (nothing is read), or when a read delivers
// another count than asked (its result code is not consulted).
int64_t stateRead(Steinberg_IBStream* stream, bool exactSize, unsigned char* record, Steinberg_int64* length);

// Reads the record with stateRead and decodes it (stateRecordDecode, with
// exactSize as given) into values[0..dataParameterCount). False, with values
// untouched, for a failed read or a refused record.
bool stateReadValues(Steinberg_IBStream* stream, bool exactSize, float* values);

#endif
