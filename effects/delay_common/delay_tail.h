// How long the delay's output goes on after its input stops: one sample per
// sample of delay memory, the longest delay at the rate of the activation,
// and nothing at a rate that is not a positive number. Every format reports
// this as its tail.
#ifndef VT_DELAY_TAIL_H
#define VT_DELAY_TAIL_H

#include <stdint.h>

// memReqBytes: the effect's memory requirement at sampleRate.
inline uint32_t delayTailSamples(uint64_t memReqBytes, float sampleRate) {
    if (!(sampleRate > 0.0f)) return 0;
    const uint64_t samples = memReqBytes / sizeof(float);
    return samples > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(samples);
}

#endif
