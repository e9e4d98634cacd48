// The block loop against a plain loop of the per-sample step, on two lines
// fed the same long random session, once with each build of the
// interpolation kernel this processor runs: after every block the outputs,
// every ring slot and the write index must be the same. The rings are compared
// bit for bit; outputs too, except that any NaN matches any NaN, because the
// compiler may order the operands of a sum differently in the two loops,
// which picks a different NaN payload.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "delay_line.h"
#include "delay_line_kernels.h"
#include "delay_line_step.h"
#include "float_rounding.h"
#include "float_control.h"
#include "random_session.h"

namespace {

const uint64_t sessionSeed = 0xB10C5EEDull;

void stepLoop(const delayLineCoeffs& coeffs, delayLineState& state, const float* x, float* y, uint64_t n) {
    for (uint64_t i = 0; i < n; ++i)
        y[i] = delayLineStep(state.buffer, coeffs.length, coeffs.delayInt, coeffs.delayFrac, state.writeIndex,
                             x[i]);
}

// One coefficient set, and a ring for each of the two loops.
struct twinLines {
    delayLineCoeffs coeffs;
    delayLineState block, step;
    std::vector<float> blockRing, stepRing;

    void activate(float fs) {
        delayLineSetSampleRate(&coeffs, fs);
        blockRing.assign(coeffs.length, 0.0f);
        stepRing.assign(coeffs.length, 0.0f);
        delayLineMemSet(&coeffs, &block, blockRing.data());
        delayLineMemSet(&coeffs, &step, stepRing.data());
        delayLineResetCoeffs(&coeffs);
        delayLineResetState(&coeffs, &block);
        delayLineResetState(&coeffs, &step);
    }
};

// Rates with rings short enough for blocks several times their length, as
// well as the usual ones; 0 Hz gives a ring of one slot.
float sessionRate(sessionSource& source) {
    switch (source.below(4)) {
        case 0:
            return source.chance(0.2) ? 0.0f : source.uniform(1.0f, 64.0f);
        case 1:
            return source.uniform(64.0f, 4000.0f);
        case 2:
            return float(source.below(4000));
        default:
            return source.sampleRate();
    }
}

// A delay in seconds of each kind the loop treats apart: none, fractional,
// whole samples, a few samples either side of the shortest delay stored
// first, within a few samples of the longest (a ring too short for the block
// to be stored before it is read), the longest, and beyond it.
float sessionDelay(sessionSource& source, const delayLineCoeffs& coeffs) {
    const float fs = coeffs.fs;
    const float longest = float(coeffs.length - 1);
    switch (source.below(8)) {
        case 0:
            return 0.0f;
        case 1:
            return source.uniform(0.0f, 1.0f);
        case 2:
            return fs > 0.0f ? float(source.below(coeffs.length)) / fs : 0.0f;
        case 3:
            return fs > 0.0f ? (longest - float(source.below(300)) - source.uniform(0.0f, 1.0f)) / fs : 0.0f;
        case 4:
            return 1.0f;
        case 5:
            return fs > 0.0f ? longest / fs : 0.0f;
        case 6:
            return fs > 0.0f ? (float(delayLineStoreFirstMinDelay) - 2.0f + float(source.below(4)) +
                                (source.chance(0.5) ? 0.0f : source.uniform(0.0f, 1.0f))) /
                                   fs
                             : 0.0f;
        default: {
            const float beyond[] = {1.5f, INFINITY, NAN, -0.25f};
            return beyond[source.below(4)];
        }
    }
}

// Lengths up to several rings and a few exact multiples of the ring (for
// rings short enough to leave samples for many blocks), one off
// either side of the loop's thresholds, of the kernels' vector and unrolled
// widths and of the most a block can store before it reads, and the usual
// host sizes.
uint64_t sessionBlock(sessionSource& source, const delayLineCoeffs& coeffs) {
    const uint64_t length = coeffs.length;
    const uint64_t thresholds[] = {
        delayLineShortBlockSamples, delayLineStagingSamples, delayLineStoreFirstMaxBlock, 4, 8, 16, 32, 64};
    switch (source.below(8)) {
        case 0:
            return source.below(65);
        case 1:
            return source.below(4 * (length < 8192 ? length : 8192) + 2);
        case 2:
            return length < 8192 ? length * (1 + source.below(3)) + source.below(3) - 1 : source.blockSize();
        case 3:
            return thresholds[source.below(8)] + source.below(3) - 1;
        case 4:
        case 5:
            return length - 1 - coeffs.delayInt + source.below(3);
        default:
            return source.blockSize();
    }
}

void expectSameOutput(const std::vector<float>& expected, const std::vector<float>& actual) {
    for (size_t i = 0; i < expected.size(); ++i) {
        if (std::isnan(expected[i]) && std::isnan(actual[i])) continue;
        ASSERT_EQ(floatBits(expected[i]), floatBits(actual[i])) << "sample " << i;
    }
}

// The block build and the step loop agree on the block's output, the write
// index and every slot of the ring.
void expectLinesAgree(const twinLines& lines, const std::vector<float>& stepOut,
                      const std::vector<float>& blockOut) {
    ASSERT_NO_FATAL_FAILURE(expectSameOutput(stepOut, blockOut));
    ASSERT_EQ(lines.block.writeIndex, lines.step.writeIndex);
    ASSERT_EQ(0, std::memcmp(lines.blockRing.data(), lines.stepRing.data(), lines.coeffs.length * sizeof(float)));
}

}  // namespace

class delayLineBlock : public testing::TestWithParam<delayLineKernel> {};

TEST_P(delayLineBlock, matchesStepLoopOverRandomSession) {
    const delayLineKernel kernel = GetParam();
    if (!delayLineKernelRuns(kernel)) GTEST_SKIP() << delayLineKernelName(kernel) << " does not run here";
    sessionSource source(sessionSeed);
    twinLines lines;
    delayLineInit(&lines.coeffs, 1.0f);
    std::vector<float> input, blockOut, stepOut;
    uint64_t samples = 0;

    for (int session = 0; samples < 12000000; ++session) {
        lines.activate(sessionRate(source));
        const uint64_t flushBits = source.chance(0.8) ? vthost::kFlushBits : 0;
        const uint64_t blocks = 1 + source.below(40);
        for (uint64_t b = 0; b < blocks; ++b) {
            SCOPED_TRACE(testing::Message() << "seed " << std::hex << sessionSeed << std::dec << ", session "
                                            << session << ", block " << b << ", " << lines.coeffs.fs
                                            << " Hz, delay " << lines.coeffs.delay << " s");
            if (source.chance(0.5)) delayLineSetDelay(&lines.coeffs, sessionDelay(source, lines.coeffs));
            delayLineUpdateCoeffs(&lines.coeffs);
            const uint64_t n = sessionBlock(source, lines.coeffs);
            input.resize(n);
            for (float& v : input) v = source.sample();
            stepOut.assign(n, 0.0f);
            blockOut = input;
            const bool inPlace = source.chance(0.5);
            {
                vthost::floatControlGuard guard(flushBits);
                stepLoop(lines.coeffs, lines.step, input.data(), stepOut.data(), n);
                const float* x = inPlace ? blockOut.data() : input.data();
                delayLineProcessChannelWith(kernel, &lines.coeffs, &lines.block, x, blockOut.data(), n);
            }
            ASSERT_NO_FATAL_FAILURE(expectLinesAgree(lines, stepOut, blockOut)) << (inPlace ? "in place" : "apart");
            samples += n;
        }
    }
}

// Every write position of a short ring, with block lengths and delays either
// side of where the usual block's short path ends: the delay (a block no
// longer than it), the ring's end for the reads and for the copy, and the
// shortest block the loop takes.
TEST_P(delayLineBlock, matchesStepLoopAtEveryWritePosition) {
    const delayLineKernel kernel = GetParam();
    if (!delayLineKernelRuns(kernel)) GTEST_SKIP() << delayLineKernelName(kernel) << " does not run here";
    sessionSource source(sessionSeed);
    twinLines lines;
    delayLineInit(&lines.coeffs, 1.0f);
    lines.activate(100.0f);  // 101 slots
    const uint64_t length = lines.coeffs.length;
    std::vector<float> input(length + 2), blockOut, stepOut;
    for (uint64_t delay : {uint64_t(0), delayLineShortBlockSamples, uint64_t(40), length - 2, length - 1}) {
        delayLineSetDelay(&lines.coeffs, (float(delay) + 0.25f) / 100.0f);
        delayLineUpdateCoeffs(&lines.coeffs);
        const uint64_t d = lines.coeffs.delayInt;
        for (uint64_t n : {delayLineShortBlockSamples - 1, delayLineShortBlockSamples, d - 1, d, d + 1}) {
            if (n == 0 || n > input.size()) continue;
            for (uint64_t w = 0; w < length; ++w) {
                SCOPED_TRACE(testing::Message() << "delay " << d << ", block " << n << ", write index " << w);
                for (uint64_t i = 0; i < length; ++i) lines.blockRing[i] = lines.stepRing[i] = source.sample();
                for (float& v : input) v = source.sample();
                lines.block.writeIndex = lines.step.writeIndex = w;
                stepOut.assign(n, 0.0f);
                blockOut.assign(n, 0.0f);
                stepLoop(lines.coeffs, lines.step, input.data(), stepOut.data(), n);
                delayLineProcessChannelWith(kernel, &lines.coeffs, &lines.block, input.data(), blockOut.data(), n);
                ASSERT_NO_FATAL_FAILURE(expectLinesAgree(lines, stepOut, blockOut));
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(kernels, delayLineBlock,
                         testing::Values(delayLineKernelBaseline, delayLineKernelAvx2,
                                         delayLineKernelAvx512),
                         [](const testing::TestParamInfo<delayLineKernel>& info) {
                             return std::string(delayLineKernelName(info.param));
                         });
