// Random sessions for the long randomized tests: sample rates, delays,
// block sizes and input samples, the awkward values included, from one
// seeded generator so a failing run can be repeated.
#ifndef VT_TEST_RANDOM_SESSION_H
#define VT_TEST_RANDOM_SESSION_H

#include <cmath>
#include <cstdint>
#include <random>

#include "float_rounding.h"

class sessionSource {
  public:
    explicit sessionSource(uint64_t seed) : rng_(seed) {}

    uint64_t below(uint64_t n) { return std::uniform_int_distribution<uint64_t>(0, n - 1)(rng_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }
    float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }

    float sampleRate() {
        const float rates[] = {0.0f, 8000.0f, 22050.0f, 44100.0f, 44100.5f, 48000.0f, 96000.0f, 192000.0f};
        return chance(0.25) ? uniform(1.0f, 192000.0f) : rates[below(8)];
    }

    // Milliseconds: the ends, whole values, fractional values, and values that
    // land on whole samples at the current rate.
    float delayMs(float fs) {
        switch (below(5)) {
            case 0:
                return chance(0.5) ? 0.0f : 1000.0f;
            case 1:
                return float(below(1001));
            case 2:
                return uniform(0.0f, 1000.0f);
            case 3:
                return fs > 0.0f ? float(below(uint64_t(fs) + 1)) * 1000.0f / fs : 0.0f;
            default:
                return uniform(0.0f, 2.0f);
        }
    }

    uint64_t blockSize() {
        switch (below(4)) {
            case 0:
                return 0;
            case 1:
                return below(65);
            case 2:
                return 4096;
            default:
                return below(4097);
        }
    }

    float sample() {
        const uint64_t kind = below(200);
        if (kind < 4) return floatFromBits(uint32_t(below(0x800000)) | (chance(0.5) ? floatSignBit : 0));
        if (kind == 4) return chance(0.5) ? INFINITY : -INFINITY;
        if (kind == 5)  // quiet and signalling NaNs with random payloads and signs
            return floatFromBits(0x7F800001u | uint32_t(below(0x7FFFFF)) | (chance(0.5) ? floatSignBit : 0));
        if (kind == 6) return chance(0.5) ? 0.0f : -0.0f;
        return uniform(-1.0f, 1.0f);
    }

  private:
    std::mt19937_64 rng_;
};

#endif
