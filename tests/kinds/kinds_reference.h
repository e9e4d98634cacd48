// The kinds core's output as its rules give it (kinds_effect/kinds_core.cpp),
// worked out here sample by sample for a run from silence with one set of
// values, so that a test compares a format's output with it bit for bit.
// Denormals are flushed as every format's processing call flushes them: the
// low-pass's decay reaches them within a few hundred samples.
#ifndef VT_TEST_KINDS_REFERENCE_H
#define VT_TEST_KINDS_REFERENCE_H

#include <cmath>
#include <vector>

#include "denormal_flush.h"
#include "kinds_table.h"

namespace vtkinds {

enum Routing { kNormal = 0, kSwap = 1, kMono = 2 };

// The values of the rows the core reads, in their plain units.
struct Settings {
    float cutoff = static_cast<float>(kRows[kCutoff].defaultValue);
    float gainDb = static_cast<float>(kRows[kGain].defaultValue);
    float trimDb = static_cast<float>(kRows[kTrim].defaultValue);
    int offset = static_cast<int>(kRows[kOffset].defaultValue);
    int routing = static_cast<int>(kRows[kRouting].defaultValue);
    bool bypass = kRows[kBypass].defaultValue != 0;
};

// The low-pass coefficient a = w / (1 + w), w = 2π · cutoff / rate, in float.
inline float lowPassCoefficient(float cutoff, float rate) {
    const float twoPi = static_cast<float>(6.283185307179586);
    const float w = twoPi * cutoff / rate;
    return w / (1.0f + w);
}

// The level 10^(dB / 20), worked out in double.
inline float levelOfDb(float db) {
    return static_cast<float>(std::pow(10.0, static_cast<double>(db) / 20.0));
}

// The output of two channels of input x (one channel: its own input feeds it
// under every routing), worked out under the flush.
#if defined(_MSC_VER)
__declspec(noinline)
#elif defined(__GNUC__)
__attribute__((noinline))
#endif
    inline Channels referenceFlushed(const Settings& s, const Channels& x, float rate) {
    const float a = lowPassCoefficient(s.cutoff, rate);
    const float g = levelOfDb(s.gainDb + s.trimDb);
    const size_t channels = x.size();
    const size_t n = channels ? x[0].size() : 0;
    Channels y(channels, std::vector<float>(n, 0.0f));
    for (size_t c = 0; c < channels; ++c) {
        float state = 0.0f;
        std::vector<float> level(n);
        for (size_t i = 0; i < n; ++i) {
            float source = x[c][i];
            if (channels == 2 && s.routing == kSwap) source = x[1 - c][i];
            if (channels == 2 && s.routing == kMono) source = (x[0][i] + x[1][i]) * 0.5f;
            state = state + a * (source - state);
            level[i] = state * g;
            const size_t offset = static_cast<size_t>(s.offset);
            y[c][i] = s.bypass ? x[c][i] : (i >= offset ? level[i - offset] : 0.0f);
        }
    }
    return y;
}

inline Channels reference(const Settings& s, const Channels& x, float rate) {
    const denormalFlushScope flush;
    return referenceFlushed(s, x, rate);
}

}  // namespace vtkinds

#endif
