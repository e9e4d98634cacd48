// The effect operations, run the same way on both editions through their
// driver tables: the parameter mapping, when a delay change is taken up, and
// what survives an activation.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "delay_row.h"
#include "effect_driver.h"
#include "float_rounding.h"

namespace {

std::vector<float> noise(size_t n, uint32_t seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> dist(-1.0f, 1.0f);
    std::vector<float> x(n);
    for (float& v : x) v = dist(rng);
    return x;
}

// The longest delay, from the table's delay row (1000 ms for the shipped
// plug-in), and the memory the effect asks for at a rate: the delay line's
// own requirement at that capacity.
constexpr float kMaxMs = static_cast<float>(dataParameters[delayRowIndex].maximum);
constexpr size_t kDelay = delayEffectParamDelay;

uint64_t lineMemory(float rate) {
    delayLineCoeffs line;
    delayLineInit(&line, delayEffectMaxDelay);
    delayLineSetSampleRate(&line, rate);
    return delayLineMemReq(&line);
}

class delayEffectTest : public testing::TestWithParam<const effectDriver*> {
  protected:
    drivenEffect effect{*GetParam()};
};

}  // namespace

TEST_P(delayEffectTest, initialisedWithZeroDelayAndTheDelayRowsMaximum) {
    EXPECT_EQ(effect.coeffs().delay, 0.0f);
    EXPECT_EQ(effect.coeffs().maxDelay, delayEffectMaxDelay);
    EXPECT_FALSE(effect.coeffs().delayChanged);
}

TEST_P(delayEffectTest, millisecondsBecomeSecondsBySinglePrecisionProduct) {
    const struct {
        float ms;
        uint32_t secondsBits;
    } cases[] = {
        {1000.0f, 0x3F800000u},  // exactly 1
        {500.0f, 0x3F000000u},   // exactly 0.5
        {1.0f, 0x3A83126Fu},     // 0.0010000000474974513
        {10.0f, 0x3C23D70Bu},    // 0.010000000707805157
        {0.0f, 0x00000000u},
    };
    effect.setParameter(kDelay, 7.0f);
    for (const auto& c : cases) {
        effect.setParameter(kDelay, c.ms);
        EXPECT_EQ(floatBits(effect.coeffs().delay), c.secondsBits) << c.ms;
    }
}

TEST_P(delayEffectTest, otherParameterIndicesAreIgnored) {
    effect.activate(48000.0f);
    // Every other row of the table, the index past it, and the largest.
    for (size_t index = 0; index <= static_cast<size_t>(dataParameterCount); ++index)
        if (index != kDelay) effect.setParameter(index, 500.0f);
    effect.setParameter(SIZE_MAX, 500.0f);
    EXPECT_EQ(effect.coeffs().delay, 0.0f);
    EXPECT_FALSE(effect.coeffs().delayChanged);
}

// The maximum of a whole number of seconds (1000 ms shipped) is a whole
// number of samples at 48 kHz.
TEST_P(delayEffectTest, maximumDelayIsTheInputThatMuchEarlier) {
    EXPECT_EQ(effect.activate(48000.0f), lineMemory(48000.0f));
    effect.setParameter(kDelay, kMaxMs);
    const size_t late = static_cast<size_t>(48000.0f * delayEffectMaxDelay);
    const std::vector<float> x = noise(late + 4000, 5);
    std::vector<float> y(x.size());
    effect.process(x.data(), y.data(), x.size());
    EXPECT_EQ(effect.coeffs().delayInt, late);
    EXPECT_EQ(effect.coeffs().delayFrac, 0.0f);
    for (size_t i = 0; i < late; ++i) ASSERT_EQ(floatBits(y[i]), 0u) << i;
    for (size_t i = late; i < x.size(); ++i) ASSERT_EQ(floatBits(y[i]), floatBits(x[i - late])) << i;
}

TEST_P(delayEffectTest, changeIsTakenUpByNextBlockEvenWhenEmpty) {
    effect.activate(48000.0f);
    float sample = 0.25f;
    effect.process(&sample, &sample, 1);
    const uint64_t writeIndex = effect.state().writeIndex;
    effect.setParameter(kDelay, 1.0f);
    EXPECT_TRUE(effect.coeffs().delayChanged);
    EXPECT_EQ(effect.coeffs().delayInt, 0u);  // not before the block
    effect.process(&sample, &sample, 0);
    EXPECT_FALSE(effect.coeffs().delayChanged);
    EXPECT_EQ(effect.coeffs().delayInt, 48u);
    EXPECT_EQ(floatBits(effect.coeffs().delayFrac), floatBits(3.814697265625e-06f));
    EXPECT_EQ(effect.state().writeIndex, writeIndex);

    effect.setParameter(kDelay, 1.0f);  // the same value again marks nothing
    EXPECT_FALSE(effect.coeffs().delayChanged);
}

// The delay set before activation, or kept from an earlier one, is turned
// into samples at the new rate; the buffer starts cleared every time.
TEST_P(delayEffectTest, activationKeepsDelayInSecondsAndClearsHistory) {
    effect.setParameter(kDelay, 250.0f);
    EXPECT_EQ(effect.activate(44100.0f), lineMemory(44100.0f));
    EXPECT_EQ(effect.coeffs().delayInt, 11025u);
    const std::vector<float> x = noise(20000, 6);
    std::vector<float> y(x.size());
    effect.process(x.data(), y.data(), x.size());

    EXPECT_EQ(effect.activate(48000.0f), lineMemory(48000.0f));
    EXPECT_EQ(effect.coeffs().delayInt, 12000u);
    EXPECT_EQ(effect.state().writeIndex, 0u);
    effect.process(x.data(), y.data(), 12000);
    for (size_t i = 0; i < 12000; ++i) ASSERT_EQ(floatBits(y[i]), 0u) << i;
}

TEST_P(delayEffectTest, reinitializeReturnsToZeroDelay) {
    effect.setParameter(kDelay, 300.0f);
    effect.activate(48000.0f);
    effect.reinitialize();
    effect.activate(48000.0f);
    EXPECT_EQ(effect.coeffs().delay, 0.0f);
    const std::vector<float> x = noise(300, 8);
    std::vector<float> y(x.size());
    effect.process(x.data(), y.data(), x.size());
    EXPECT_EQ(x, y);
}

TEST_P(delayEffectTest, zeroSampleRateGivesOneSampleAndPassesInput) {
    effect.setParameter(kDelay, 20.0f);
    EXPECT_EQ(effect.activate(0.0f), 4u);
    const std::vector<float> x = noise(10, 9);
    std::vector<float> y(x.size());
    effect.process(x.data(), y.data(), x.size());
    EXPECT_EQ(x, y);
}

INSTANTIATE_TEST_SUITE_P(editions, delayEffectTest, testing::Values(&fxEffectDriver, &fxppEffectDriver),
                         [](const testing::TestParamInfo<const effectDriver*>& info) {
                             return std::string(info.param->name);
                         });
