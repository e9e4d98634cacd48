#include "state_record.h"

#include <string.h>

void stateRecordEncode(float value, unsigned char* bytes) { memcpy(bytes, &value, stateRecordSize); }

bool stateRecordLengthAccepted(int64_t length, bool exactSize) {
    return exactSize ? length == stateRecordSize : length >= stateRecordSize;
}

bool stateRecordDecode(const void* data, int64_t length, bool exactSize, float* value) {
    if (!stateRecordLengthAccepted(length, exactSize) || !data) return false;
    float stored;
    memcpy(&stored, data, sizeof stored);
    if (stored != stored) return false;
    *value = stored;
    return true;
}
