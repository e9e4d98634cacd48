// The stereo kinds core through the CLAP entry: every row the core reads,
// set by parameter events as a host sends them, heard in the output as the
// core's rules give it (kinds_reference.h), bit for bit: the routing of the
// two channels, the bypass, the integer offset, the gain with its hidden
// trim, and the peak the core writes back. The tests run on the channels
// the plug-in's ports offer; the routing needs both and the peak a plug-in
// that flags the row read-only, and each waits (skipped) until the format
// does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "kinds_clap_plugin.h"
#include "kinds_reference.h"
#include "test_signal.h"

namespace vtkinds {
namespace {

constexpr float kRate = 48000.0f;
constexpr size_t kFrames = 256;

// The events that set these values at frame 0, as plain values (CLAP's).
struct Values {
    std::vector<std::pair<int, double>> rows;
    Values& set(int row, double plain) {
        rows.emplace_back(row, plain);
        return *this;
    }
    void into(vtclap::InputEvents& events) const {
        for (const auto& r : rows) events.paramValue(0, r.second, kRows[r.first].id);
    }
};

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

class KindsCore : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(plugin.ok()) << plugin.error();
        ASSERT_TRUE(plugin.activate(kRate));
        const uint32_t in = plugin.portChannels(true), out = plugin.portChannels(false);
        ASSERT_EQ(in, out);
        ASSERT_GE(in, 1u);
        ASSERT_LE(in, uint32_t(kChannels));
        channels = in;
    }
    // While the format gives the core fewer channels than the table asks for,
    // the tests run on those it gives; the routing needs both.
    bool stereo() const { return channels == size_t(kChannels); }
    // One block of x with these values set at its start.
    Channels run(const Values& values, const Channels& x, bool inPlace = false) {
        vtclap::InputEvents events;
        values.into(events);
        return inPlace ? plugin.runInPlace(x, &events) : plugin.run(x, &events);
    }

    KindsClap plugin;
    size_t channels = 0;
};

// What a host meets before it sends a value: every row's default at work.
TEST_F(KindsCore, AFreshInstancePlaysTheDefaults) {
    const Channels x = testSignals(channels);
    EXPECT_EQ(plugin.run(x), reference(Settings{}, x, kRate));
    const clap_plugin_tail* tail = static_cast<const clap_plugin_tail*>(plugin.extension(CLAP_EXT_TAIL));
    const clap_plugin_latency* latency =
        static_cast<const clap_plugin_latency*>(plugin.extension(CLAP_EXT_LATENCY));
    ASSERT_TRUE(tail && latency);
    EXPECT_EQ(tail->get(plugin.plugin), uint32_t(kRows[kOffset].maximum)) << "the longest offset";
    EXPECT_EQ(latency->get(plugin.plugin), 0u);
}

// Normal keeps each channel to itself, Swap crosses them, Mono feeds both
// the mean; also with the output written over the input, where the core
// must read both inputs of a frame before it writes either output.
TEST_F(KindsCore, RoutingFeedsEachChannelItsSource) {
    if (!stereo()) GTEST_SKIP() << "the CLAP plug-in offers " << channels << " channel(s), not " << kChannels;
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
        SCOPED_TRACE(std::string(parameterLabel(kRows[kRouting], c.routing)) + (c.rightSilent ? ", right silent" : "") +
                     (c.inPlace ? ", in place" : ""));
        KindsClap fresh;
        ASSERT_TRUE(fresh.ok() && fresh.activate(kRate));
        Channels x = testSignals(channels);
        if (c.rightSilent) std::fill(x[1].begin(), x[1].end(), 0.0f);
        Settings s;
        s.cutoff = 5000.0f;
        s.gainDb = -6.0f;
        s.offset = 3;
        s.routing = c.routing;
        vtclap::InputEvents events;
        Values()
            .set(kCutoff, s.cutoff)
            .set(kGain, s.gainDb)
            .set(kOffset, s.offset)
            .set(kRouting, c.routing)
            .into(events);
        const Channels y = c.inPlace ? fresh.runInPlace(x, &events) : fresh.run(x, &events);
        EXPECT_EQ(y, reference(s, x, kRate));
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
    Settings s;
    s.cutoff = 300.0f;
    s.gainDb = -20.0f;
    s.offset = 5;
    s.routing = kSwap;
    const Values values =
        Values().set(kCutoff, s.cutoff).set(kGain, s.gainDb).set(kOffset, s.offset).set(kRouting, s.routing);
    Values bypassed = values;
    EXPECT_EQ(run(bypassed.set(kBypass, 1), first), first);
    const Channels whole = reference(s, x, kRate);
    Channels after(channels);
    for (size_t c = 0; c < channels; ++c) after[c].assign(whole[c].begin() + kFrames, whole[c].end());
    EXPECT_EQ(run(Values().set(kBypass, 0), second), after);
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
    const float cutoff = static_cast<float>(kRows[kCutoff].maximum);
    const float a = lowPassCoefficient(cutoff, kRate);
    for (const Case& c : cases) {
        SCOPED_TRACE("offset sent " + std::to_string(c.sent));
        KindsClap fresh;
        ASSERT_TRUE(fresh.ok() && fresh.activate(kRate));
        const Channels x = impulse(channels, 1.0f, -0.5f);
        vtclap::InputEvents events;
        Values().set(kCutoff, cutoff).set(kOffset, c.sent).into(events);
        const Channels y = fresh.run(x, &events);
        for (size_t ch = 0; ch < channels; ++ch) {
            const auto first = std::find_if(y[ch].begin(), y[ch].end(), [](float v) { return v != 0.0f; });
            EXPECT_EQ(first - y[ch].begin(), c.offset) << "channel " << ch;
        }
        EXPECT_EQ(y[0][size_t(c.offset)], a);
        if (stereo()) {
            EXPECT_EQ(y[1][size_t(c.offset)], -0.5f * a);
        }
        Settings s;
        s.cutoff = cutoff;
        s.offset = c.offset;
        EXPECT_EQ(y, reference(s, x, kRate));
    }
}

// The gain in dB across its range, with the hidden trim added in its
// half-decibel steps; values beyond the ranges are held at their ends.
TEST_F(KindsCore, GainAndTrimScaleTheOutput) {
    struct Case {
        double gain, trim;
        float db;  // in effect
    };
    const Case cases[] = {{0, 0, 0},     {-60, 0, -60}, {-6, 0, -6},    {6, 0, 6},     {6, 12, 18},
                          {-60, -12, -72}, {0, 0.3, 0.5}, {-1.5, -0.74, -2}, {20, 0, 6}, {-100, 0, -60}};
    const float cutoff = static_cast<float>(kRows[kCutoff].maximum);
    const float a = lowPassCoefficient(cutoff, kRate);
    for (const Case& c : cases) {
        SCOPED_TRACE("gain " + std::to_string(c.gain) + " dB, trim " + std::to_string(c.trim) + " dB");
        KindsClap fresh;
        ASSERT_TRUE(fresh.ok() && fresh.activate(kRate));
        vtclap::InputEvents events;
        Values().set(kCutoff, cutoff).set(kOffset, 0).set(kGain, c.gain).set(kTrim, c.trim).into(events);
        const Channels y = fresh.run(impulse(channels, 1.0f, 1.0f), &events);
        const float want = a * levelOfDb(c.db);
        EXPECT_FLOAT_EQ(y[0][0], want);
        EXPECT_EQ(y.back()[0], y[0][0]);
        if (c.db == 0.0f) {
            EXPECT_EQ(y[0][0], a) << "0 dB is a gain of exactly 1";
        }
    }
}

// After each block the plug-in reports the block's largest output
// magnitude over both channels, held at the row's maximum, as the peak
// row's value and as an event to the host when it changed.
TEST_F(KindsCore, ThePeakRowHoldsTheBlocksLargestOutput) {
    clap_param_info info{};
    ASSERT_TRUE(plugin.params->get_info(plugin.plugin, uint32_t(kPeak), &info));
    if (!(info.flags & CLAP_PARAM_IS_READONLY)) GTEST_SKIP() << "the CLAP plug-in does not report read-only rows yet";
    const clap_id peakId = kRows[kPeak].id;
    const float most = static_cast<float>(kRows[kPeak].maximum);
    const Values loud = Values().set(kCutoff, kRows[kCutoff].maximum).set(kOffset, 0);
    Values louder = loud;
    louder.set(kGain, kRows[kGain].maximum).set(kTrim, kRows[kTrim].maximum);
    struct Step {
        const char* name;
        Values values;
        Channels input;
    };
    const Step steps[] = {
        {"signal", loud, testSignals(channels)},
        {"held at the maximum", louder, testSignals(channels)},
        {"silence", Values(loud).set(kGain, 0).set(kTrim, 0), Channels(channels, std::vector<float>(kFrames, 0.0f))},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const Channels y = run(step.values, step.input);
        float peak = 0.0f;
        for (const auto& channel : y)
            for (float v : channel) peak = std::max(peak, std::fabs(v));
        peak = std::min(peak, most);
        EXPECT_EQ(plugin.value(peakId), peak);
        const auto event = std::find_if(plugin.pushed.begin(), plugin.pushed.end(),
                                        [&](const PushedValue& p) { return p.id == peakId; });
        ASSERT_NE(event, plugin.pushed.end()) << "no value event for the peak";
        EXPECT_EQ(event->value, peak);
    }
}

}  // namespace
}  // namespace vtkinds
