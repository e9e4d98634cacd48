// One sample through the delay line, as defined: the write position
// advances (wrapping at length), the input is stored there, then the sample
// delayInt slots back and its older neighbour are read and interpolated,
// the difference first, then its product with delayFrac, then the sum.
// delayLineProcessSample is this step; the block loop reproduces it exactly
// and is checked against a loop of it.
#ifndef VT_DELAY_LINE_STEP_H
#define VT_DELAY_LINE_STEP_H

#include <stdint.h>

inline float delayLineStep(float* buffer, uint64_t length, uint64_t delayInt, float delayFrac,
                           uint64_t& writeIndex, float x) {
    uint64_t w = writeIndex + 1;
    if (w == length) w = 0;
    writeIndex = w;
    buffer[w] = x;
    const uint64_t r = w >= delayInt ? w - delayInt : w + length - delayInt;
    const uint64_t p = r != 0 ? r - 1 : length - 1;
    const float a = buffer[r];
    const float b = buffer[p];
    const float diff = b - a;
    const float scaled = delayFrac * diff;
    return a + scaled;
}

#endif
