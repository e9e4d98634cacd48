// The stereo kinds core through a format's entry (the executable's driver,
// kinds_plugin.h): every row the core reads, set as a host sets it, heard in
// the output as the core's rules give it (kinds_reference.h), bit for bit:
// the routing of the two channels, the bypass, the integer offset, the gain
// with its hidden trim, and the peak the core writes back. The tests run on
// the channels the plug-in offers; the routing needs both and the peak a
// format that marks the row read-only, and each waits (skipped) until the
// format does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "kinds_plugin.h"
#include "test_signal.h"

namespace vtkinds {
namespace {

constexpr float kRate = 48000.0f;
constexpr size_t kFrames = 256;

// The test signals of the first `channels` channels, apart in seed and level.
Channels testSignals(size_t channels, size_t n = kFrames) {
    Channels x{vthost::testSignal(n, 1), vthost::testSignal(n, 2)};
    for (float& v : x[1]) v *= 0.5f;
    x.resize(channels);
    return x;
}

Channels impulse(size_t channels, float left, float right, size_t n = kFrames) {
    Channels x(2, std::vector<float>(n, 0.0f));
    x[0][0] = left;
    x[1][0] = right;
    x.resize(channels);
    return x;
}

std::unique_ptr<KindsPlugin> started() {
    std::unique_ptr<KindsPlugin> plugin = makeKindsPlugin(kRate);
    EXPECT_TRUE(plugin->ok()) << plugin->error();
    return plugin;
}

class KindsCore : public ::testing::Test {
  protected:
    void SetUp() override {
        plugin = started();
        ASSERT_TRUE(plugin->ok());
        channels = plugin->channels();
        ASSERT_GE(channels, 1u);
        ASSERT_LE(channels, size_t(kChannels));
    }
    // While the format gives the core fewer channels than the table asks
    // for, the tests run on those it gives.
    bool stereo() const { return channels == size_t(kChannels); }

    // The settings the core works with once the host set these values, and
    // the values, as the format hands them over.
    Settings arrived(const Values& values) const {
        Settings s;
        for (const auto& r : values.rows) {
            const double v = plugin->arrival(r.first, r.second);
            if (r.first == kCutoff) s.cutoff = static_cast<float>(v);
            if (r.first == kGain) s.gainDb = static_cast<float>(v);
            if (r.first == kTrim) s.trimDb = static_cast<float>(v);
            if (r.first == kOffset) s.offset = static_cast<int>(v);
            if (r.first == kRouting) s.routing = static_cast<int>(v);
            if (r.first == kBypass) s.bypass = v != 0;
        }
        return s;
    }

    std::unique_ptr<KindsPlugin> plugin;
    size_t channels = 0;
};

// What a host meets before it sends a value: every row's default at work.
TEST_F(KindsCore, AFreshInstancePlaysTheDefaults) {
    const Channels x = testSignals(channels);
    EXPECT_EQ(plugin->run(Values(), x, false), reference(Settings{}, x, kRate));
    if (plugin->tail() >= 0) {
        EXPECT_EQ(plugin->tail(), int64_t(kRows[kOffset].maximum)) << "the longest offset";
    }
    if (plugin->latency() >= 0) {
        EXPECT_EQ(plugin->latency(), 0);
    }
}

// Normal keeps each channel to itself, Swap crosses them, Mono feeds both
// the mean; also with the output written over the input, where the core
// must read both inputs of a frame before it writes either output.
TEST_F(KindsCore, RoutingFeedsEachChannelItsSource) {
    if (!stereo()) GTEST_SKIP() << "the " << kKindsFormat << " plug-in offers " << channels << " channel(s)";
    struct Case {
        int routing;
        bool rightSilent;
        bool inPlace;
    };
    const Case cases[] = {
        {kNormal, false, false}, {kNormal, true, false}, {kSwap, false, false}, {kSwap, true, false},
        {kSwap, false, true},    {kMono, false, false},  {kMono, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(parameterLabel(kRows[kRouting], c.routing)) +
                     (c.rightSilent ? ", right silent" : "") + (c.inPlace ? ", in place" : ""));
        auto fresh = started();
        ASSERT_TRUE(fresh->ok());
        Channels x = testSignals(channels);
        if (c.rightSilent) std::fill(x[1].begin(), x[1].end(), 0.0f);
        const Values values =
            Values().set(kCutoff, 5000).set(kGain, -6).set(kOffset, 3).set(kRouting, c.routing);
        const Channels y = fresh->run(values, x, c.inPlace);
        EXPECT_EQ(y, reference(arrived(values), x, kRate));
        const std::vector<float> silence(kFrames, 0.0f);
        if (c.rightSilent && c.routing == kNormal) {
            EXPECT_EQ(y[1], silence) << "the left channel leaks into the right";
        }
        if (c.rightSilent && c.routing == kSwap) {
            EXPECT_EQ(y[0], silence) << "the left channel stays on the left";
        }
        if (c.routing == kMono) {
            EXPECT_EQ(y[0], y[1]);
        }
    }
}

// Bypassed, the output is the input, whatever the other rows say; the
// filter and the delay run on beneath, so after the bypass the output is
// what it would have been without one.
TEST_F(KindsCore, BypassGivesTheInput) {
    const Channels x = testSignals(channels, 2 * kFrames);
    Channels first(channels), second(channels);
    for (size_t c = 0; c < channels; ++c) {
        first[c].assign(x[c].begin(), x[c].begin() + kFrames);
        second[c].assign(x[c].begin() + kFrames, x[c].end());
    }
    const Values values = Values().set(kCutoff, 300).set(kGain, -20).set(kOffset, 5).set(kRouting, kSwap);
    Values bypassed = values;
    EXPECT_EQ(plugin->run(bypassed.set(kBypass, 1), first, false), first);
    const Channels whole = reference(arrived(values), x, kRate);
    Channels after(channels);
    for (size_t c = 0; c < channels; ++c) after[c].assign(whole[c].begin() + kFrames, whole[c].end());
    EXPECT_EQ(plugin->run(Values().set(kBypass, 0), second, false), after);
}

// An impulse comes out `offset` samples late on both channels, scaled by
// the low-pass's coefficient; values off the row's grid or range arrive
// snapped and clamped.
TEST_F(KindsCore, TheOffsetLandsAnImpulseAtItsSample) {
    struct Case {
        double sent;
        int offset;
    };
    const Case cases[] = {{0, 0}, {1, 1}, {7, 7}, {48, 48}, {2.6, 3}, {60, 48}, {-3, 0}};
    const double cutoff = kRows[kCutoff].maximum;
    const float a = lowPassCoefficient(static_cast<float>(cutoff), kRate);
    for (const Case& c : cases) {
        SCOPED_TRACE("offset sent " + std::to_string(c.sent));
        auto fresh = started();
        ASSERT_TRUE(fresh->ok());
        const Channels x = impulse(channels, 1.0f, -0.5f);
        const Values values = Values().set(kCutoff, cutoff).set(kOffset, c.sent);
        const Channels y = fresh->run(values, x, false);
        for (size_t ch = 0; ch < channels; ++ch) {
            const auto first = std::find_if(y[ch].begin(), y[ch].end(), [](float v) { return v != 0.0f; });
            EXPECT_EQ(first - y[ch].begin(), c.offset) << "channel " << ch;
        }
        EXPECT_EQ(y[0][size_t(c.offset)], a);
        if (stereo()) {
            EXPECT_EQ(y[1][size_t(c.offset)], -0.5f * a);
        }
        EXPECT_EQ(y, reference(arrived(values), x, kRate));
    }
}

// The gain in dB across its range, with the hidden trim added in its
// half-decibel steps; values beyond the ranges are held at their ends.
TEST_F(KindsCore, GainAndTrimScaleTheOutput) {
    struct Case {
        double gain, trim;
        float db;  // in effect
    };
    const Case cases[] = {{0, 0, 0},       {-60, 0, -60}, {-6, 0, -6},       {6, 0, 6},  {6, 12, 18},
                          {-60, -12, -72}, {0, 0.3, 0.5}, {-1.5, -0.74, -2}, {20, 0, 6}, {-100, 0, -60}};
    const double cutoff = kRows[kCutoff].maximum;
    const float a = lowPassCoefficient(static_cast<float>(cutoff), kRate);
    for (const Case& c : cases) {
        SCOPED_TRACE("gain " + std::to_string(c.gain) + " dB, trim " + std::to_string(c.trim) + " dB");
        auto fresh = started();
        ASSERT_TRUE(fresh->ok());
        const Values values =
            Values().set(kCutoff, cutoff).set(kOffset, 0).set(kGain, c.gain).set(kTrim, c.trim);
        const Channels y = fresh->run(values, impulse(channels, 1.0f, 1.0f), false);
        EXPECT_FLOAT_EQ(y[0][0], a * levelOfDb(c.db));
        EXPECT_EQ(y.back()[0], y[0][0]);
        if (c.db == 0.0f) {
            EXPECT_EQ(y[0][0], a) << "0 dB is a gain of exactly 1";
        }
    }
}

// After each block the plug-in reports the block's largest output
// magnitude over both channels, held at the row's maximum.
TEST_F(KindsCore, ThePeakRowHoldsTheBlocksLargestOutput) {
    if (!plugin->marksReadOnly())
        GTEST_SKIP() << "the " << kKindsFormat << " plug-in does not mark read-only rows yet";
    const double most = kRows[kPeak].maximum;
    const Values loud = Values().set(kCutoff, kRows[kCutoff].maximum).set(kOffset, 0);
    struct Step {
        const char* name;
        Values values;
        Channels input;
    };
    const Step steps[] = {
        {"signal", loud, testSignals(channels)},
        {"held at the maximum",
         Values(loud).set(kGain, kRows[kGain].maximum).set(kTrim, kRows[kTrim].maximum),
         testSignals(channels)},
        {"silence", Values(loud).set(kGain, 0).set(kTrim, 0),
         Channels(channels, std::vector<float>(kFrames, 0.0f))},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const Channels y = plugin->run(step.values, step.input, false);
        float peak = 0.0f;
        for (const auto& channel : y)
            for (float v : channel) peak = std::max(peak, std::fabs(v));
        const double want = std::min(double(peak), most);
        EXPECT_EQ(plugin->peakSent(), want);
        EXPECT_EQ(plugin->peakRead(), want);
    }
}

}  // namespace
}  // namespace vtkinds
