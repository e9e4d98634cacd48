// The delay line as an object for a fixed number of channels that share one
// set of coefficients (one delay). Channel c's state is reached through
// delayStateRefs[c], which the constructor points at delayStates[c]; the
// object refers into itself, so it is neither copied nor moved, and it must
// stay where it was constructed. It never allocates: memReq says how many
// bytes the caller lends to memSet, channel after channel in one block.
#ifndef VT_DELAY_LINE_OBJECT_H
#define VT_DELAY_LINE_OBJECT_H

#include <stddef.h>
#include <stdint.h>

#include "delay_line.h"
#include "delay_time.h"

template <size_t channels>
struct delayLineObject {
    static_assert(channels >= 1, "a delay line object needs a channel");

    delayLineCoeffs delayCoeffs;
    delayLineState delayStates[channels];
    delayLineState* delayStateRefs[channels];
    // The parameter index that sets the delay, in milliseconds.
    size_t delayIndex;

    // Delay 0 s, the longest delay maxDelay seconds, no sample rate and no
    // memory yet; parameter delayParam sets the delay.
    delayLineObject(float maxDelay, size_t delayParam) : delayIndex(delayParam) {
        delayLineInit(&delayCoeffs, maxDelay);
        for (size_t c = 0; c < channels; ++c) {
            delayStates[c].buffer = nullptr;
            delayStates[c].writeIndex = 0;
            delayStateRefs[c] = &delayStates[c];
        }
    }
    delayLineObject(const delayLineObject&) = delete;
    delayLineObject& operator=(const delayLineObject&) = delete;

    void setSampleRate(float fs) { delayLineSetSampleRate(&delayCoeffs, fs); }

    uint64_t memReq() const { return channels * delayLineMemReq(&delayCoeffs); }

    void memSet(void* mem) {
        char* const block = static_cast<char*>(mem);
        const uint64_t channelBytes = delayLineMemReq(&delayCoeffs);
        for (size_t c = 0; c < channels; ++c)
            delayLineMemSet(&delayCoeffs, &delayStates[c], block + c * channelBytes);
    }

    void reset() {
        delayLineResetCoeffs(&delayCoeffs);
        for (size_t c = 0; c < channels; ++c) delayLineResetState(&delayCoeffs, &delayStates[c]);
    }

    // The delay index is the delay in milliseconds; other indices are ignored.
    void setParameter(size_t index, float value) {
        if (index == delayIndex) delayLineSetDelay(&delayCoeffs, delayMillisecondsToSeconds(value));
    }

    // One block for every channel: the pending delay change is taken up once,
    // even when n is 0; x[c] and y[c] may be the same array.
    void process(const float* const* x, float* const* y, uint64_t n) {
        delayLineUpdateCoeffs(&delayCoeffs);
        for (size_t c = 0; c < channels; ++c)
            delayLineProcessChannel(&delayCoeffs, delayStateRefs[c], x[c], y[c], n);
    }
};

#endif
