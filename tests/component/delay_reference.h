// The delay line run directly, as the reference the component's output must
// match to the bit: the same block sizes, the delay set in the same way.
#ifndef VT_TEST_DELAY_REFERENCE_H
#define VT_TEST_DELAY_REFERENCE_H

#include <algorithm>
#include <vector>

#include "delay_line.h"
#include "delay_row.h"
#include "delay_time.h"

namespace vtcomponent {

// Plain ms as the component stores a host's normalized value.
inline float plainFromNormalized(double normalized) {
    return static_cast<float>(std::min(1000.0, std::max(0.0, 1000.0 * normalized + 0.0)));
}

class DelayReference {
  public:
    DelayReference(float sampleRate, float ms) {
        delayLineInit(&coeffs_, delayEffectMaxDelay);
        delayLineSetSampleRate(&coeffs_, sampleRate);
        memory_.resize(delayLineMemReq(&coeffs_) / sizeof(float));
        delayLineMemSet(&coeffs_, &state_, memory_.data());
        setMs(ms);
        delayLineResetCoeffs(&coeffs_);
        delayLineResetState(&coeffs_, &state_);
    }
    void setMs(float ms) { delayLineSetDelay(&coeffs_, delayMillisecondsToSeconds(ms)); }
    std::vector<float> run(const std::vector<float>& x) {
        std::vector<float> y(x.size());
        delayLineProcess(&coeffs_, &state_, x.data(), y.data(), x.size());
        return y;
    }
    uint64_t delaySamples() const { return coeffs_.delayInt; }

  private:
    delayLineCoeffs coeffs_;
    delayLineState state_;
    std::vector<float> memory_;
};

}  // namespace vtcomponent

#endif
