// The delay line run directly, sized from the table's delay row as the
// effect cores size it: the reference every format's output must match to
// the bit, fed the same block sizes and the delay set in the same way.
// Tests that use it link vt_dsp.
#ifndef VT_TEST_DELAY_REFERENCE_H
#define VT_TEST_DELAY_REFERENCE_H

#include <stdint.h>

#include <vector>

#include "delay_line.h"
#include "delay_row.h"
#include "delay_time.h"

namespace vtref {

class DelayReference {
  public:
    // Without memory until activate().
    DelayReference() { delayLineInit(&coeffs_, delayEffectMaxDelay); }
    // Active at this rate, reset, with this delay.
    DelayReference(float sampleRate, float ms) : DelayReference() {
        activate(sampleRate);
        setMs(ms);
        reset();
    }

    // Memory for this rate, cleared, as the effect gets it on activation.
    void activate(float sampleRate) {
        delayLineSetSampleRate(&coeffs_, sampleRate);
        memory_.assign(delayLineMemReq(&coeffs_) / sizeof(float), 0.0f);
        delayLineMemSet(&coeffs_, &state_, memory_.data());
        reset();
    }
    bool hasMemory() const { return !memory_.empty(); }
    uint64_t memorySamples() const { return memory_.size(); }
    void reset() {
        delayLineResetCoeffs(&coeffs_);
        delayLineResetState(&coeffs_, &state_);
    }

    // A value the effect stores, in ms; limiting it is the caller's part.
    void setMs(float ms) { delayLineSetDelay(&coeffs_, delayMillisecondsToSeconds(ms)); }

    void process(const float* x, float* y, uint64_t n) { delayLineProcess(&coeffs_, &state_, x, y, n); }
    std::vector<float> run(const std::vector<float>& x) {
        std::vector<float> y(x.size());
        process(x.data(), y.data(), x.size());
        return y;
    }
    uint64_t delaySamples() const { return coeffs_.delayInt; }

  private:
    delayLineCoeffs coeffs_;
    delayLineState state_{};
    std::vector<float> memory_;
};

// The line's memory at this rate, in samples: what the formats report as
// their tail.
inline uint64_t delayMemorySamples(float sampleRate) {
    return DelayReference(sampleRate, 0.0f).memorySamples();
}

}  // namespace vtref

#endif
