// The saved state of every format: one record of 4 bytes, the plain "Delay"
// value in milliseconds as a binary32, as it lies in memory (little-endian on
// every supported platform).
#ifndef VT_STATE_RECORD_H
#define VT_STATE_RECORD_H

#include <stdint.h>

enum { stateRecordSize = 4 };

// Writes the record of a value into bytes[0..4).
void stateRecordEncode(float value, unsigned char* bytes);

// Whether data of `length` bytes can hold a state. With exactSize only
// exactly the record's size is a state; otherwise longer data is accepted
// too and only its first four bytes count.
bool stateRecordLengthAccepted(int64_t length, bool exactSize);

// Takes the first four of `length` bytes as the value. False, with *value
// untouched, for a length stateRecordLengthAccepted refuses or a NaN. Any
// other value, infinities included, is returned as stored: the caller clamps
// it to the parameter's range.
bool stateRecordDecode(const void* data, int64_t length, bool exactSize, float* value);

#endif
