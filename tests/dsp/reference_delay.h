// The delay written the simplest way, from its per-sample definition, to
// check the ring buffer against: the whole input history is kept and
//   y[n] = x[n-D] + f * (x[n-D-1] - x[n-D]),  x[k] = 0 for k < 0,
// with D and f from fs * delay by the math library's floor.
#ifndef VT_TEST_REFERENCE_DELAY_H
#define VT_TEST_REFERENCE_DELAY_H

#include <cmath>
#include <cstdint>
#include <vector>

class referenceDelay {
  public:
    void setDelay(float fs, float seconds) {
        const float v = fs * seconds;
        const float whole = std::floor(v);
        delayInt_ = static_cast<int64_t>(whole);
        delayFrac_ = v - whole;
    }

    void process(const float* x, float* y, uint64_t n) {
        for (uint64_t i = 0; i < n; ++i) {
            history_.push_back(x[i]);
            const int64_t now = static_cast<int64_t>(history_.size()) - 1;
            const float a = at(now - delayInt_);
            const float b = at(now - delayInt_ - 1);
            y[i] = a + delayFrac_ * (b - a);
        }
    }

    int64_t delayInt() const { return delayInt_; }
    float delayFrac() const { return delayFrac_; }

  private:
    float at(int64_t k) const { return k < 0 ? 0.0f : history_[static_cast<size_t>(k)]; }

    std::vector<float> history_;
    int64_t delayInt_ = 0;
    float delayFrac_ = 0.0f;
};

#endif
