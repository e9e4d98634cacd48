// Both editions fed the same long random session must agree to the bit:
// memory sizes, delays in samples, write positions and every output sample,
// NaN payloads included.
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "delay_row.h"
#include "effect_driver.h"
#include "float_rounding.h"
#include "float_control.h"
#include "random_session.h"

namespace {

// Floats are compared as bits, so 0 and -0 differ while identical NaNs match, which == would get
// the wrong way round.
void expectSameCoeffs(const delayLineCoeffs& a, const delayLineCoeffs& b) {
    EXPECT_EQ(floatBits(a.fs), floatBits(b.fs));
    EXPECT_EQ(a.length, b.length);
    EXPECT_EQ(a.delayInt, b.delayInt);
    EXPECT_EQ(floatBits(a.delayFrac), floatBits(b.delayFrac));
    EXPECT_EQ(floatBits(a.delay), floatBits(b.delay));
    EXPECT_EQ(a.delayChanged, b.delayChanged);
}

}  // namespace

TEST(editions, bitIdenticalOverRandomSession) {
    sessionSource source(0x5EED0F0DE1A7ull);
    drivenEffect fx(fxEffectDriver);
    drivenEffect fxpp(fxppEffectDriver);
    std::vector<float> input, outFx, outFxpp;
    uint64_t samples = 0;

    for (int activation = 0; activation < 120; ++activation) {
        SCOPED_TRACE(testing::Message() << "activation " << activation);
        if (source.chance(0.1)) {
            fx.reinitialize();
            fxpp.reinitialize();
        }
        const float fs = source.sampleRate();
        if (source.chance(0.3)) {  // a parameter before activation
            const float ms = source.delayMs(fs);
            fx.setParameter(delayEffectParamDelay, ms);
            fxpp.setParameter(delayEffectParamDelay, ms);
        }
        ASSERT_EQ(fx.activate(fs), fxpp.activate(fs));
        expectSameCoeffs(fx.coeffs(), fxpp.coeffs());

        // Most blocks under flush-to-zero and denormals-are-zero, as the
        // component runs them; some without.
        const uint64_t flushBits = source.chance(0.8) ? vthost::kFlushBits : 0;
        const uint64_t blocks = 1 + source.below(24);
        for (uint64_t block = 0; block < blocks; ++block) {
            if (source.chance(0.4)) {
                // Mostly the delay row, sometimes an index past it.
                const size_t index =
                    source.chance(0.9) ? delayEffectParamDelay : delayEffectParamDelay + 1 + source.below(3);
                const float ms = source.delayMs(fs);
                for (int twice = 0; twice < (source.chance(0.2) ? 2 : 1); ++twice) {
                    fx.setParameter(index, ms);
                    fxpp.setParameter(index, ms);
                }
            }
            const uint64_t n = source.blockSize();
            input.resize(n);
            for (float& v : input) v = source.sample();
            outFx.assign(n, 0.0f);
            outFxpp.assign(n, 0.0f);
            const bool inPlace = source.chance(0.5);
            {
                vthost::floatControlGuard guard(flushBits);
                if (inPlace) {
                    outFx = input;
                    outFxpp = input;
                    fx.process(outFx.data(), outFx.data(), n);
                    fxpp.process(outFxpp.data(), outFxpp.data(), n);
                } else {
                    fx.process(input.data(), outFx.data(), n);
                    fxpp.process(input.data(), outFxpp.data(), n);
                }
            }
            // An empty block has no buffers to compare (memcmp wants real pointers).
            ASSERT_TRUE(n == 0 || std::memcmp(outFx.data(), outFxpp.data(), n * sizeof(float)) == 0)
                << "block " << block << " of " << n << " samples";
            expectSameCoeffs(fx.coeffs(), fxpp.coeffs());
            ASSERT_EQ(fx.state().writeIndex, fxpp.state().writeIndex);
            samples += n;
        }
    }
    EXPECT_GT(samples, 1000000u);  // the session really was long
}
