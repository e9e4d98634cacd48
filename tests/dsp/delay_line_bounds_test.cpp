// Delays the line does not define (negative, NaN, infinite, above the
// maximum) must still keep every read inside the buffer. Two guards: the
// buffer sits between NaN canaries, which would turn any output that read
// them into NaN; and the same runs on an exact-size heap block, which
// AddressSanitizer builds check for any access past it.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <vector>

#include "delay_line.h"
#include "float_rounding.h"

namespace {

const float badDelays[] = {
    std::numeric_limits<float>::quiet_NaN(),
    -std::numeric_limits<float>::quiet_NaN(),
    INFINITY,
    -INFINITY,
    -1e-30f,
    -0.001f,
    -1.0f,
    -FLT_MAX,
    std::nextafter(1.0f, 2.0f),
    1.00001f,
    2.0f,
    1e30f,
    FLT_MAX,
};

// Runs a block per bad delay, each after a valid one, and checks the
// coefficients the line settled on and that the output stays finite.
void runBadDelays(float fs, float* buffer) {
    delayLineCoeffs coeffs;
    delayLineState state;
    delayLineInit(&coeffs, 1.0f);
    delayLineSetSampleRate(&coeffs, fs);
    delayLineMemSet(&coeffs, &state, buffer);
    delayLineResetCoeffs(&coeffs);
    delayLineResetState(&coeffs, &state);

    std::mt19937 rng(99);
    std::uniform_real_distribution<float> dist(-1.0f, 1.0f);
    const uint64_t n = coeffs.length + 3;  // wraps the buffer at least once
    std::vector<float> x(n), y(n);
    for (float delay : badDelays) {
        SCOPED_TRACE(testing::Message() << "delay " << delay << " at " << fs << " Hz");
        for (float d : {0.5f, delay}) {
            for (float& v : x) v = dist(rng);
            delayLineSetDelay(&coeffs, d);
            delayLineProcess(&coeffs, &state, x.data(), y.data(), n);
        }
        EXPECT_LT(coeffs.delayInt, coeffs.length);
        EXPECT_TRUE(coeffs.delayFrac >= 0.0f && coeffs.delayFrac < 1.0f) << coeffs.delayFrac;
        EXPECT_LT(state.writeIndex, coeffs.length);
        uint64_t nonFinite = 0;  // counted, so every delay of the list still runs
        for (float v : y) nonFinite += !std::isfinite(v);
        EXPECT_EQ(nonFinite, 0u);
    }
}

}  // namespace

class delayLineBounds : public testing::TestWithParam<float> {};

TEST_P(delayLineBounds, readsStayBetweenCanaries) {
    const float fs = GetParam();
    delayLineCoeffs coeffs;
    delayLineInit(&coeffs, 1.0f);
    delayLineSetSampleRate(&coeffs, fs);
    const size_t guard = 4096;
    const uint32_t canary = 0x7FC0DEADu;  // a NaN that no computation here makes
    std::vector<float> block(guard + coeffs.length + guard, floatFromBits(canary));

    runBadDelays(fs, block.data() + guard);

    for (size_t i = 0; i < guard; ++i) {
        ASSERT_EQ(floatBits(block[i]), canary) << "before the buffer at " << i;
        ASSERT_EQ(floatBits(block[guard + coeffs.length + i]), canary) << "after the buffer at " << i;
    }
}

TEST_P(delayLineBounds, readsStayInsideExactHeapBlock) {
    delayLineCoeffs coeffs;
    delayLineInit(&coeffs, 1.0f);
    delayLineSetSampleRate(&coeffs, GetParam());
    float* const buffer = static_cast<float*>(std::malloc(delayLineMemReq(&coeffs)));
    runBadDelays(GetParam(), buffer);
    std::free(buffer);
}

INSTANTIATE_TEST_SUITE_P(sampleRates, delayLineBounds, testing::Values(0.0f, 1.0f, 44100.5f, 48000.0f));

// A sample rate whose buffer cannot exist asks for more memory than any heap
// holds, so the owner's allocation fails; the count never wraps to a small
// block that processing would then overrun.
TEST(delayLineSizing, unrepresentableRatesAskForTheImpossible) {
    const float rates[] = {INFINITY, FLT_MAX, 1e30f, 18446744073709551616.0f, 4611686018427387904.0f};
    for (float fs : rates) {
        SCOPED_TRACE(fs);
        delayLineCoeffs coeffs;
        delayLineInit(&coeffs, 1.0f);
        delayLineSetSampleRate(&coeffs, fs);
        EXPECT_GE(coeffs.length, UINT64_C(1) << 62);
        EXPECT_EQ(delayLineMemReq(&coeffs), UINT64_MAX);
    }
}
