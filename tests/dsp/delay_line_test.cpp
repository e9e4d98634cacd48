// The delay line, linked directly: its sizes and delays for given rates,
// its behaviour over blocks, and its output against the per-sample
// definition, bit for bit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "delay_line.h"
#include "delay_time.h"
#include "float_rounding.h"
#include "float_control.h"
#include "reference_delay.h"

namespace {

// A line run as the effect runs it: init, rate, exactly the required memory,
// both resets.
struct testLine {
    delayLineCoeffs coeffs;
    delayLineState state;
    std::vector<float> mem;

    explicit testLine(float fs, float delay = 0.0f) {
        delayLineInit(&coeffs, 1.0f);
        delayLineSetDelay(&coeffs, delay);
        delayLineSetSampleRate(&coeffs, fs);
        mem.assign(delayLineMemReq(&coeffs) / sizeof(float), 1.0f);  // not yet cleared
        delayLineMemSet(&coeffs, &state, mem.data());
        delayLineResetCoeffs(&coeffs);
        delayLineResetState(&coeffs, &state);
    }

    std::vector<float> process(const std::vector<float>& x) {
        std::vector<float> y(x.size());
        delayLineProcess(&coeffs, &state, x.data(), y.data(), x.size());
        return y;
    }
};

std::vector<float> noise(size_t n, uint32_t seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> dist(-1.0f, 1.0f);
    std::vector<float> x(n);
    for (float& v : x) v = dist(rng);
    return x;
}

// Bit-for-bit equality, except that any NaN matches any NaN: the compiler
// may order the operands of a commutative operation differently in the two
// codes, which picks a different NaN payload.
void expectSameSamples(const std::vector<float>& expected, const std::vector<float>& actual) {
    ASSERT_EQ(expected.size(), actual.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        if (std::isnan(expected[i]) && std::isnan(actual[i])) continue;
        ASSERT_EQ(floatBits(expected[i]), floatBits(actual[i]))
            << "sample " << i << ": " << expected[i] << " vs " << actual[i];
    }
}

}  // namespace

TEST(delayLineNumbers, lengthAndMemoryForSampleRate) {
    const struct {
        float fs;
        uint64_t length;
        uint64_t bytes;
    } cases[] = {
        {0.0f, 1, 4},
        {44100.0f, 44101, 176404},
        {44100.5f, 44102, 176408},
        {48000.0f, 48001, 192004},
    };
    for (const auto& c : cases) {
        delayLineCoeffs coeffs;
        delayLineInit(&coeffs, 1.0f);
        delayLineSetSampleRate(&coeffs, c.fs);
        EXPECT_EQ(coeffs.length, c.length) << c.fs;
        EXPECT_EQ(delayLineMemReq(&coeffs), c.bytes) << c.fs;
    }
}

// Delay in samples for a delay in milliseconds (through the parameter's
// 0.001f factor), the silence before the first echo, and the first echo,
// whose older neighbour is still a cleared slot.
TEST(delayLineNumbers, delayInSamplesAndFirstEcho) {
    const struct {
        float fs;
        float ms;
        uint64_t delayInt;
        float delayFrac;
    } cases[] = {
        {48000.0f, 1.0f, 48, 3.814697265625e-06f},
        {44100.0f, 12.3f, 542, 0.4300537109375f},
        {48000.0f, 250.0f, 12000, 0.0f},
        {44100.0f, 250.0f, 11025, 0.0f},
        {48000.0f, 500.0f, 24000, 0.0f},
        {44100.0f, 500.0f, 22050, 0.0f},
        {48000.0f, 1000.0f, 48000, 0.0f},
        {44100.0f, 1000.0f, 44100, 0.0f},
        {48000.0f, 0.0f, 0, 0.0f},
        {0.0f, 1000.0f, 0, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ms << " ms at " << c.fs << " Hz");
        testLine line(c.fs, delayMillisecondsToSeconds(c.ms));
        EXPECT_EQ(line.coeffs.delayInt, c.delayInt);
        EXPECT_EQ(floatBits(line.coeffs.delayFrac), floatBits(c.delayFrac));
        EXPECT_FALSE(line.coeffs.delayChanged);

        const std::vector<float> x = noise(c.delayInt + 2, 7);
        const std::vector<float> y = line.process(x);
        for (uint64_t i = 0; i < c.delayInt; ++i) ASSERT_EQ(floatBits(y[i]), floatBits(0.0f)) << i;
        const float firstEcho = x[0] + c.delayFrac * (0.0f - x[0]);
        EXPECT_EQ(floatBits(y[c.delayInt]), floatBits(firstEcho));
        const float secondEcho = x[1] + c.delayFrac * (x[0] - x[1]);
        EXPECT_EQ(floatBits(y[c.delayInt + 1]), floatBits(secondEcho));
    }
}

TEST(delayLine, zeroDelayPassesInputThrough) {
    for (float fs : {0.0f, 44100.0f, 48000.0f}) {
        testLine line(fs, 0.0f);
        const std::vector<float> x = noise(3 * line.coeffs.length + 5, 1);
        expectSameSamples(x, line.process(x));
    }
}

TEST(delayLine, zeroSampleBlockTakesUpPendingChange) {
    testLine line(48000.0f, 0.01f);
    line.process(noise(37, 2));
    const uint64_t writeIndex = line.state.writeIndex;

    delayLineSetDelay(&line.coeffs, 0.02f);
    EXPECT_TRUE(line.coeffs.delayChanged);
    float sample = 0.0f;
    delayLineProcess(&line.coeffs, &line.state, &sample, &sample, 0);
    EXPECT_FALSE(line.coeffs.delayChanged);
    EXPECT_EQ(line.coeffs.delayInt, 960u);
    EXPECT_EQ(line.state.writeIndex, writeIndex);
}

TEST(delayLine, onlyADifferentDelayRaisesAChange) {
    testLine line(48000.0f, 0.25f);
    delayLineSetDelay(&line.coeffs, 0.25f);
    EXPECT_FALSE(line.coeffs.delayChanged);
    delayLineSetDelay(&line.coeffs, 0.5f);
    EXPECT_TRUE(line.coeffs.delayChanged);
    delayLineUpdateCoeffs(&line.coeffs);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    delayLineSetDelay(&line.coeffs, nan);
    EXPECT_TRUE(line.coeffs.delayChanged);
    delayLineUpdateCoeffs(&line.coeffs);
    delayLineSetDelay(&line.coeffs, nan);  // NaN never equals the stored NaN
    EXPECT_TRUE(line.coeffs.delayChanged);
}

// An impulse 50 samples back is heard right at the new delay after the
// change, with nothing in between: the history stays, the read point jumps.
TEST(delayLine, changeBetweenBlocksMovesReadPointAtOnce) {
    const float fs = 1000.0f;
    testLine line(fs, 0.1f);  // 100 samples
    std::vector<float> x(50, 0.0f);
    x[0] = 1.0f;
    const std::vector<float> first = line.process(x);
    for (float v : first) ASSERT_EQ(v, 0.0f);

    delayLineSetDelay(&line.coeffs, 0.06f);  // 60 samples
    const std::vector<float> second = line.process(std::vector<float>(50, 0.0f));
    EXPECT_EQ(line.coeffs.delayInt, 60u);
    for (size_t j = 0; j < second.size(); ++j) EXPECT_EQ(second[j], j == 10 ? 1.0f : 0.0f) << j;
}

TEST(delayLine, inPlaceEqualsSeparateArrays) {
    testLine separate(44100.0f, 0.0123f);
    testLine inPlace(44100.0f, 0.0123f);
    for (size_t block : {0, 1, 511, 4096, 77}) {
        const std::vector<float> x = noise(block, uint32_t(block));
        std::vector<float> io = x;
        delayLineProcess(&inPlace.coeffs, &inPlace.state, io.data(), io.data(), io.size());
        expectSameSamples(separate.process(x), io);
    }
}

TEST(delayLine, writeIndexReturnsAfterLengthSamples) {
    testLine line(8000.0f, 0.3f);
    line.process(noise(1234, 3));  // start from the middle of the buffer
    const uint64_t start = line.state.writeIndex;
    uint64_t left = line.coeffs.length;
    for (uint64_t block = 1; left > 0; block = block * 3 + 1) {
        const uint64_t n = block < left ? block : left;
        line.process(noise(n, 4));
        left -= n;
    }
    EXPECT_EQ(line.state.writeIndex, start);
}

TEST(delayLine, denormalsAreStoredExactlyButCountAsZeroUnderFtzDaz) {
    const float tiny = floatFromBits(0x00000123u);
    const float negTiny = floatFromBits(0x80400000u);
    const std::vector<float> x = {tiny, 1.0f, negTiny, tiny, 0.5f};
    std::vector<float> yDelay0(x.size()), yHalf(x.size());
    testLine delay0(1000.0f, 0.0f);
    testLine half(2048.0f, 1.0f / 4096.0f);  // half a sample
    {
        vthost::floatControlGuard guard(vthost::kFlushBits);
        delayLineProcess(&delay0.coeffs, &delay0.state, x.data(), yDelay0.data(), x.size());
        delayLineProcess(&half.coeffs, &half.state, x.data(), yHalf.data(), x.size());
    }
    for (size_t i = 0; i < x.size(); ++i)  // slot 0 is filled last
        EXPECT_EQ(floatBits(delay0.mem[i + 1]), floatBits(x[i])) << i;
    const std::vector<float> passed = {0.0f, 1.0f, 0.0f, 0.0f, 0.5f};
    expectSameSamples(passed, yDelay0);
    EXPECT_EQ(floatBits(yDelay0[2]), floatBits(0.0f));  // not -0: the denormal never enters
    const std::vector<float> halfway = {0.0f, 0.5f, 0.5f, 0.0f, 0.25f};
    expectSameSamples(halfway, yHalf);
}

TEST(delayLine, infiniteNeighbourGivesNanAtZeroDelay) {
    testLine line(48000.0f, 0.0f);
    const std::vector<float> y = line.process({INFINITY, 1.0f, 2.0f});
    EXPECT_TRUE(std::isnan(y[0]));  // 0 * (0 - inf)
    EXPECT_TRUE(std::isnan(y[1]));  // 0 * (inf - 1)
    EXPECT_EQ(y[2], 2.0f);
}

// Random delays changed between random blocks, against the per-sample
// definition; the single-sample entry must give the same as the block entry.
TEST(delayLine, matchesPerSampleDefinition) {
    std::mt19937 rng(1234);
    for (float fs : {0.0f, 8000.0f, 44100.0f, 48000.0f, 44100.5f}) {
        SCOPED_TRACE(fs);
        testLine line(fs);
        testLine single(fs);
        referenceDelay reference;
        // At the maximum delay the neighbour slot holds the newest sample, not
        // one older than the buffer, so non-finite input starts only after it.
        const float delays[] = {1.0f, 0.0f, 0.5f, 0.0123f, 0.001f, 0.2505f, 0.99999f, 0.75f};
        for (float delay : delays) {
            const bool atMax = fs * delay >= float(line.coeffs.length - 1);
            for (int block = 0; block < 3; ++block) {
                std::vector<float> x = noise(std::uniform_int_distribution<size_t>(0, 3000)(rng), rng());
                if (!atMax && !x.empty()) {
                    x[rng() % x.size()] = INFINITY;
                    x[rng() % x.size()] = -std::numeric_limits<float>::quiet_NaN();
                }
                delayLineSetDelay(&line.coeffs, delay);
                delayLineSetDelay(&single.coeffs, delay);
                reference.setDelay(fs, delay);
                std::vector<float> expected(x.size());
                reference.process(x.data(), expected.data(), x.size());
                const std::vector<float> y = line.process(x);
                EXPECT_EQ(line.coeffs.delayInt, uint64_t(reference.delayInt()));
                EXPECT_EQ(floatBits(line.coeffs.delayFrac), floatBits(reference.delayFrac()));
                expectSameSamples(expected, y);

                delayLineUpdateCoeffs(&single.coeffs);
                std::vector<float> ySingle(x.size());
                for (size_t i = 0; i < x.size(); ++i)
                    ySingle[i] = delayLineProcessSample(&single.coeffs, &single.state, x[i]);
                expectSameSamples(y, ySingle);
            }
        }
    }
}
