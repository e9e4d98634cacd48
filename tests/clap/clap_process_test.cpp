// The process call against what a host may get wrong: missing lists and
// buffers, channel counts that do not fit, blocks longer than promised,
// process outside an activation, destroy while active; and the
// floating-point control register around the call.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <vector>

#include "clap_plugin_driver.h"
#include "float_control.h"

namespace vtclap {
namespace {

constexpr uint32_t kFrames = 64;
constexpr uint32_t kGuard = 16;
constexpr float kUntouched = 12345.0f;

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
            events.paramValue(10, 0.5);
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
    for (const auto& row : rows) {
        p.flushValue(0);
        p.plugin->reset(p.plugin);
        Setup s;
        row.spoil(s);
        ASSERT_EQ(p.plugin->process(p.plugin, &s.process), CLAP_PROCESS_CONTINUE) << row.name;
        EXPECT_TRUE(s.outs.guardsIntact()) << row.name;
        if (s.process.in_events) {
            EXPECT_EQ(p.value(), 0.5f) << row.name;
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
                // 0 ms until frame 10, then 24 samples of delay with the history cleared.
                EXPECT_EQ(std::memcmp(s.outs.data[0].data(), s.in.data(), 10 * sizeof(float)), 0) << row.name;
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
    p.flushValue(0);  // no delay: the input comes straight out
    EXPECT_EQ(p.run(std::vector<float>(512, 1.0f)), std::vector<float>(512, 1.0f));
    p.destroyActive = true;
}

// The flush bits (x86-64: FTZ and DAZ; ARM64: FZ) are on during the call
// and come back as they were; flags the block raises stay raised.
TEST_F(ClapProcess, DenormalsFlushedDuringTheCallOnly) {
    const uint64_t saved = vthost::floatControl();
    const uint64_t base = saved & ~vthost::kFlushBits;
    p.flushValue(0);  // a denormal input at delay 0 comes out as zero only when flushed
    for (uint64_t bits : vthost::kFlushModes) {
        std::vector<float> in(16), out(16, kUntouched);
        for (int i = 0; i < 16; ++i) in[i] = std::numeric_limits<float>::denorm_min() * (i + 1);
        vthost::setFloatControl(base | bits);
        p.process(in.data(), out.data(), 16, nullptr);
        const uint64_t after = vthost::floatControl();
        vthost::setFloatControl(saved);
        EXPECT_EQ(after & vthost::kFlushBits, bits) << bits;
        EXPECT_EQ(after & ~vthost::kFlushBits, base) << "other control bits untouched";
        EXPECT_EQ(out, std::vector<float>(16, 0.0f)) << "denormal input flushed, entry bits " << bits;
    }
    std::vector<float> in(16, 0.0f), out(16);
    in[3] = std::numeric_limits<float>::infinity();
    p.flushValue(0.01);  // a fraction of a sample: the interpolation meets inf
    const uint64_t savedFlags = vthost::floatFlags();
    vthost::setFloatControl(base);
    vthost::setFloatFlags(0);
    p.process(in.data(), out.data(), 16, nullptr);
    const uint64_t flags = vthost::floatFlags();
    vthost::setFloatControl(saved);
    vthost::setFloatFlags(savedFlags);
    EXPECT_EQ(flags & vthost::kInvalidFlag, vthost::kInvalidFlag) << "the flag raised in the block stays";
}

}  // namespace
}  // namespace vtclap
