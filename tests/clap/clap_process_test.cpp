// The process call against what a host may get wrong: missing lists and
// buffers, channel counts that do not fit, blocks longer than promised,
// process outside an activation, destroy while active; and the
// floating-point control register around the call.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

#include "clap_plugin_driver.h"
#include "delay_reference.h"
#include "float_control.h"
#include "table_values.h"

namespace vtclap {
namespace {

constexpr uint32_t kFrames = 64;
constexpr uint32_t kGuard = 16;
constexpr float kUntouched = 12345.0f;
constexpr double kRate = 48000;  // the rate of the fixture's activation
// The shortest delay the row allows, as the plug-in stores it.
constexpr float kMinMs = vttable::storedMs(vttable::kDelayMinMs);
// The event the bad-buffer blocks carry: 24 samples above the minimum.
constexpr double kEventMs = vttable::kDelayMinMs + 0.5;

// Output channels with guard samples after the block, all preset to kUntouched.
struct Outputs {
    explicit Outputs(uint32_t channels) : data(channels, std::vector<float>(kFrames + kGuard, kUntouched)) {
        for (auto& c : data) pointers.push_back(c.data());
    }
    bool guardsIntact() const {
        for (const auto& c : data)
            for (uint32_t i = kFrames; i < kFrames + kGuard; ++i)
                if (c[i] != kUntouched) return false;
        return true;
    }
    bool untouched(uint32_t channel) const {
        for (float v : data[channel])
            if (v != kUntouched) return false;
        return true;
    }
    bool silent(uint32_t channel) const {
        for (uint32_t i = 0; i < kFrames; ++i)
            if (data[channel][i] != 0.0f) return false;
        return true;
    }
    std::vector<std::vector<float>> data;
    std::vector<float*> pointers;
};

class ClapProcess : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(p.ok()) << p.error();
        ASSERT_TRUE(p.activate(48000, kFrames));
    }
    ClapPlugin p;
};

// Each row spoils one part of an otherwise good mono block with a stereo
// output port. Nothing crashes, nothing is written past the block, the
// value event still applies, and the outputs that exist are either the
// effect's (channel 0) or silence.
TEST_F(ClapProcess, BadBuffersNeitherCrashNorWriteOutside) {
    struct Setup {
        std::vector<float> in = testSignal(kFrames + kGuard, 4);
        float* inPointers[2];
        clap_audio_buffer input{};
        clap_audio_buffer output{};
        Outputs outs{2};
        InputEvents events;
        OutputEvents outEvents;
        clap_process process{};
        Setup() {
            inPointers[0] = in.data();
            inPointers[1] = in.data();
            input = {inPointers, nullptr, 1, 0, 0};
            output = {outs.pointers.data(), nullptr, 2, 0, 0};
            events.paramValue(10, kEventMs);
            process = {-1, kFrames, nullptr, &input, &output, 1, 1, events.list(), outEvents.list()};
        }
    };
    const struct {
        const char* name;
        std::function<void(Setup&)> spoil;
        bool effectRuns;
    } rows[] = {
        {"nothing spoilt", [](Setup&) {}, true},
        {"no input array", [](Setup& s) { s.process.audio_inputs = nullptr; }, false},
        {"no input port", [](Setup& s) { s.process.audio_inputs_count = 0; }, false},
        {"no input pointer table", [](Setup& s) { s.input.data32 = nullptr; }, false},
        {"no input channel", [](Setup& s) { s.input.channel_count = 0; }, false},
        {"null input channel", [](Setup& s) { s.inPointers[0] = nullptr; }, false},
        {"two input channels", [](Setup& s) { s.input.channel_count = 2; }, true},
        {"no output array", [](Setup& s) { s.process.audio_outputs = nullptr; }, false},
        {"no output port", [](Setup& s) { s.process.audio_outputs_count = 0; }, false},
        {"no output channel", [](Setup& s) { s.output.channel_count = 0; }, false},
        {"null first output channel", [](Setup& s) { s.outs.pointers[0] = nullptr; }, false},
        {"null second output channel", [](Setup& s) { s.outs.pointers[1] = nullptr; }, true},
        {"no event list", [](Setup& s) { s.process.in_events = nullptr; }, true},
        {"64-bit buffers only", [](Setup& s) { s.input.data32 = nullptr, s.output.data32 = nullptr; }, false},
    };
    // The minimum until frame 10, then the event's delay (if the block has
    // its event list), the history cleared.
    const auto effect = [](bool withEvent) {
        vtref::DelayReference line(static_cast<float>(kRate), kMinMs);
        const std::vector<float> x = testSignal(kFrames + kGuard, 4);
        std::vector<float> y(kFrames);
        line.process(x.data(), y.data(), 10);
        if (withEvent) line.setMs(vttable::storedMs(kEventMs));
        line.process(x.data() + 10, y.data() + 10, kFrames - 10);
        return y;
    };
    const std::vector<float> withEvent = effect(true), withoutEvent = effect(false);
    for (const auto& row : rows) {
        p.flushValue(vttable::kDelayMinMs);
        p.plugin->reset(p.plugin);
        Setup s;
        row.spoil(s);
        ASSERT_EQ(p.plugin->process(p.plugin, &s.process), CLAP_PROCESS_CONTINUE) << row.name;
        EXPECT_TRUE(s.outs.guardsIntact()) << row.name;
        if (s.process.in_events) {
            EXPECT_EQ(p.value(), vttable::storedMs(kEventMs)) << row.name;
        }
        const bool outputThere = s.process.audio_outputs && s.process.audio_outputs_count && s.output.data32;
        if (!outputThere) {
            EXPECT_TRUE(s.outs.untouched(0) && s.outs.untouched(1)) << row.name;
            continue;
        }
        uint64_t silentMask = 0;
        for (uint32_t c = 0; c < 2; ++c) {
            if (c >= s.output.channel_count || !s.outs.pointers[c]) {
                EXPECT_TRUE(s.outs.untouched(c)) << row.name << ", channel " << c;
            } else if (c == 0 && row.effectRuns) {
                const std::vector<float>& want = s.process.in_events ? withEvent : withoutEvent;
                EXPECT_EQ(std::memcmp(s.outs.data[0].data(), want.data(), kFrames * sizeof(float)), 0)
                    << row.name;
            } else {
                EXPECT_TRUE(s.outs.silent(c)) << row.name << ", channel " << c;
                silentMask |= uint64_t(1) << c;
            }
        }
        EXPECT_EQ(s.output.constant_mask, silentMask) << row.name << ": the silenced channels are constant";
    }
    EXPECT_EQ(p.plugin->process(p.plugin, nullptr), CLAP_PROCESS_ERROR);
}

// A block longer than activate promised may have buffers no longer than the
// promise: nothing is written, the host hears of the error, the values of its
// events still count.
TEST_F(ClapProcess, ABlockLongerThanPromisedIsNotTouched) {
    std::vector<float> in(2 * kFrames, 1.0f), out(2 * kFrames, kUntouched);
    InputEvents events;
    events.paramValue(0, 7.0);
    EXPECT_EQ(p.process(in.data(), out.data(), kFrames + 1, &events), CLAP_PROCESS_ERROR);
    EXPECT_EQ(out, std::vector<float>(2 * kFrames, kUntouched));
    EXPECT_EQ(p.value(), 7.0);
    EXPECT_EQ(p.process(in.data(), out.data(), kFrames, nullptr), CLAP_PROCESS_CONTINUE);
}

// Outside an activation there is no memory and no promise: nothing is written.
TEST(ClapProcessOutside, ProcessBeforeActivationAndAfterDeactivationWritesNothing) {
    ClapPlugin p;
    ASSERT_TRUE(p.ok()) << p.error();
    std::vector<float> in(kFrames, 1.0f), out(kFrames, kUntouched);
    EXPECT_EQ(p.process(in.data(), out.data(), kFrames, nullptr), CLAP_PROCESS_ERROR);
    ASSERT_TRUE(p.activate(48000, kFrames));
    p.deactivate();
    EXPECT_EQ(p.process(in.data(), out.data(), kFrames, nullptr), CLAP_PROCESS_ERROR);
    EXPECT_EQ(out, std::vector<float>(kFrames, kUntouched));
    p.plugin->reset(p.plugin);  // nothing to clear: no crash
}

// The host forgets to deactivate: destroy still frees the delay memory (the
// sanitizer build sees a leak otherwise). A second activation without a
// deactivation gives up the first block.
TEST(ClapProcessOutside, DestroyWhileActiveAndActivateTwice) {
    ClapPlugin p;
    ASSERT_TRUE(p.ok()) << p.error();
    ASSERT_TRUE(p.plugin->activate(p.plugin, 44100, 1, 512));
    ASSERT_TRUE(p.activate(96000, 512));
    p.flushValue(vttable::kDelayMinMs);  // the shortest delay, from a cleared history
    const std::vector<float> ones(512, 1.0f);
    EXPECT_EQ(p.run(ones), vtref::DelayReference(96000, kMinMs).run(ones));
    p.destroyActive = true;
}

// The flush bits (x86-64: FTZ and DAZ; ARM64: FZ) are on during the call
// and come back as they were; flags the block raises stay raised.
TEST_F(ClapProcess, DenormalsFlushedDuringTheCallOnly) {
    const uint64_t saved = vthost::floatControl();
    const uint64_t base = saved & ~vthost::kFlushBits;
    // Enough blocks of 16 for the input to reach the output at the shortest delay.
    const int blocks = 1 + static_cast<int>(std::ceil(vttable::kDelayMinMs * kRate / 1000 / 16));
    p.flushValue(
        vttable::kDelayMinMs);  // a denormal input at the shortest delay comes out as zero only when flushed
    for (uint64_t bits : vthost::kFlushModes) {
        std::vector<float> in(16);
        for (int i = 0; i < 16; ++i) in[i] = std::numeric_limits<float>::denorm_min() * (i + 1);
        for (int block = 0; block < blocks; ++block) {
            std::vector<float> out(16, kUntouched);
            vthost::setFloatControl(base | bits);
            p.process(in.data(), out.data(), 16, nullptr);
            const uint64_t after = vthost::floatControl();
            vthost::setFloatControl(saved);
            EXPECT_EQ(after & vthost::kFlushBits, bits) << bits;
            EXPECT_EQ(after & ~vthost::kFlushBits, base) << "other control bits untouched";
            EXPECT_EQ(out, std::vector<float>(16, 0.0f)) << "denormal input flushed, entry bits " << bits;
        }
    }
    p.plugin->reset(p.plugin);
    std::vector<float> in(16, 0.0f), out(16);
    in[3] = std::numeric_limits<float>::infinity();
    p.flushValue(vttable::kDelayMinMs + 0.01);  // a fraction of a sample: the interpolation meets inf
    const uint64_t savedFlags = vthost::floatFlags();
    vthost::setFloatControl(base);
    vthost::setFloatFlags(0);
    for (int block = 0; block < blocks; ++block) {
        p.process(in.data(), out.data(), 16, nullptr);
        in[3] = 0.0f;
    }
    const uint64_t flags = vthost::floatFlags();
    vthost::setFloatControl(saved);
    vthost::setFloatFlags(savedFlags);
    EXPECT_EQ(flags & vthost::kInvalidFlag, vthost::kInvalidFlag) << "the flag raised in the blocks stays";
}

}  // namespace
}  // namespace vtclap
