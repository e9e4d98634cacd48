// What a host may pass that it should not: more channels than the mono
// arrangement, missing buffers, negative counts, calls out of order and
// rates no memory can serve. The component must not crash, must touch no
// memory it does not own (the sanitizer builds watch that) and must write
// silence where it cannot run the effect.
#include <gtest/gtest.h>
#include <string.h>

#include <cmath>
#include <functional>
#include <limits>

#include "component_fixture.h"
#include "delay_reference.h"

namespace vtcomponent {
namespace {

using vtref::DelayReference;

using BadInputTest = ComponentTest;

// A value that is neither zero nor likely in the effect's output: a sample still at 7 was never
// written, while 0 shows that the component wrote silence there.
constexpr float kGarbage = 7.0f;

// Exact comparison, with no tolerance. A NaN sample fails because it compares unequal to
// everything, -0.0 passes as 0.0, and n of zero passes without reading y.
bool allEqual(const float* y, size_t n, float v) {
    for (size_t i = 0; i < n; ++i)
        if (y[i] != v) return false;
    return true;
}

// A block of two channels per bus, outputs prefilled with garbage; the
// pointer tables hold exactly two entries, so a read or write past them is
// caught by the address sanitizer.
struct WideBlock {
    // Only the outputs are filled here; a test whose result depends on the inputs fills those
    // itself before processing.
    explicit WideBlock(int32_t n, int32_t channels = 2) : block(n, channels) {
        for (int32_t c = 0; c < channels; ++c) std::fill(block.output(c), block.output(c) + n, kGarbage);
    }
    vthost::ProcessBlock block;
};

// At 1000 Hz one millisecond is one sample, so the delay of minimum plus 3 ms moves the signal by
// that many samples. Component and reference both live through all three rounds, so each later
// block also checks the samples carried over from the one before.
TEST_P(BadInputTest, ExtraChannelsGetZerosAndTheFirstIsDelayed) {
    ASSERT_TRUE(plugin->start(1000));
    const float ms = static_cast<float>(vttable::kDelayMinMs) + 3;
    DelayReference reference(1000.0f, static_cast<float>(vttable::kDelayMinMs));
    reference.setMs(ms);
    vthost::ParameterChanges changes;
    changes.addQueue(kDelayId).addPoint(0, normalizedMs(ms));
    for (int round = 0; round < 3; ++round) {
        WideBlock wide(64, 3);
        const std::vector<float> x = testSignal(64, static_cast<uint32_t>(round + 5));
        std::copy(x.begin(), x.end(), wide.block.input(0));
        // A loud constant on the second input: if it were mixed into the first channel or copied
        // to its own output, one of the comparisons below would fail.
        std::fill(wide.block.input(1), wide.block.input(1) + 64, 100.0f);
        // Every flag starts set, so the component has to clear the bits itself; leaving the field
        // alone would fail the check of the low three bits.
        wide.block.outputBus.silenceFlags = ~Steinberg_uint64(0);
        // The delay is sent once, in the first round. The later rounds carry no parameter list and
        // must keep it.
        wide.block.setParameterChanges(round == 0 ? &changes : nullptr);
        ASSERT_EQ(plugin->process(wide.block), Steinberg_kResultOk);
        const std::vector<float> want = reference.run(x);
        // Compares bit patterns, so even a last-digit rounding difference or a zero of the other
        // sign counts as a failure.
        EXPECT_EQ(memcmp(wide.block.output(0), want.data(), 64 * sizeof(float)), 0) << "round " << round;
        EXPECT_TRUE(allEqual(wide.block.output(1), 64, 0.0f));
        EXPECT_TRUE(allEqual(wide.block.output(2), 64, 0.0f));
        // 7 is binary 111, one bit for each of the three channels. Channels 1 and 2 hold zeros and
        // still must not be flagged.
        EXPECT_EQ(wide.block.outputBus.silenceFlags & 7u, 0u) << "the effect's channels are not silent";
    }
}

TEST_P(BadInputTest, SilencePathMarksTheChannelsItWrites) {
    ASSERT_EQ(plugin->initialize(), Steinberg_kResultOk);
    // start() is not used because it would switch the buses on, and this test needs an active
    // component without them.
    ASSERT_EQ(plugin->setActive(1), Steinberg_kResultOk);  // no buses active
    WideBlock wide(32, 2);
    // The opposite start to the test above: the flags begin clear, so the expected 3 (bits 0 and
    // 1, for two channels) can only come from the component.
    wide.block.outputBus.silenceFlags = 0;
    ASSERT_EQ(plugin->process(wide.block), Steinberg_kResultOk);
    EXPECT_TRUE(allEqual(wide.block.output(0), 32, 0.0f));
    EXPECT_TRUE(allEqual(wide.block.output(1), 32, 0.0f));
    EXPECT_EQ(wide.block.outputBus.silenceFlags, 3u);
}

// Each case breaks one record of an otherwise good block. The outputs that
// exist must be zeros afterwards, and the effect must not have run: the
// next good block sounds as if the broken one never came.
TEST_P(BadInputTest, MissingBuffersSilenceTheBlockAndLeaveTheEffectAlone) {
    // A valid table whose entries are null, which is a different case from a null table pointer.
    // The lambdas capture it by reference, so it has to outlive the loop below.
    float* nullChannels[2] = {nullptr, nullptr};
    struct Case {
        const char* what;
        std::function<void(vthost::ProcessBlock&)> breakIt;
        bool outputsExist;
    } cases[] = {
        {"null inputs", [](vthost::ProcessBlock& b) { b.data.inputs = nullptr; }, true},
        {"null outputs", [](vthost::ProcessBlock& b) { b.data.outputs = nullptr; }, false},
        {"no input bus", [](vthost::ProcessBlock& b) { b.data.numInputs = 0; }, true},
        {"negative input buses", [](vthost::ProcessBlock& b) { b.data.numInputs = -1; }, true},
        {"no output bus", [](vthost::ProcessBlock& b) { b.data.numOutputs = 0; }, false},
        {"input bus without channels", [](vthost::ProcessBlock& b) { b.inputBus.numChannels = 0; }, true},
        {"output bus without channels", [](vthost::ProcessBlock& b) { b.outputBus.numChannels = 0; }, false},
        {"input pointer table null", [](vthost::ProcessBlock& b) { b.inputBus.channelBuffers32 = nullptr; },
         true},
        {"output pointer table null", [](vthost::ProcessBlock& b) { b.outputBus.channelBuffers32 = nullptr; },
         false},
        {"input channel null", [&](vthost::ProcessBlock& b) { b.inputBus.channelBuffers32 = nullChannels; },
         true},
        {"first output channel null",
         [&](vthost::ProcessBlock& b) {
             b.outputBus.channelBuffers32[0] = nullptr;  // the second still exists
         },
         true},
    };
    // Each case gets its own component, hiding the fixture's, so no case inherits delay history
    // from another.
    for (const Case& k : cases) {
        Component plugin(GetParam());
        ASSERT_TRUE(plugin.ok());
        ASSERT_TRUE(plugin.start(1000));
        vthost::ParameterChanges changes;
        const float ms = static_cast<float>(vttable::kDelayMinMs) + 4;
        changes.addQueue(kDelayId).addPoint(0, normalizedMs(ms));
        const std::vector<float> first = testSignal(64, 3);
        std::vector<float> firstOut = plugin.run(first, &changes);

        WideBlock wide(64, 2);
        // If the broken block reached the delay line, these 50s would come out in the next good
        // block and spoil the comparison with the reference.
        std::fill(wide.block.input(0), wide.block.input(0) + 64, 50.0f);
        // Taken before breakIt, so the check does not go through the records that the case alters.
        float* secondOutput = wide.block.output(1);
        k.breakIt(wide.block);
        ASSERT_EQ(plugin.process(wide.block), Steinberg_kResultOk) << k.what;
        if (k.outputsExist) {
            EXPECT_TRUE(allEqual(secondOutput, 64, 0.0f)) << k.what;
        }

        // The reference is given only the two good blocks. Its first run matters for the history
        // it leaves: the start of `want` is the delayed tail of `first`.
        DelayReference reference(1000.0f, ms);
        reference.run(first);
        const std::vector<float> next = testSignal(64, 4);
        const std::vector<float> want = reference.run(next);
        const std::vector<float> got = plugin.run(next);
        EXPECT_EQ(memcmp(got.data(), want.data(), 64 * sizeof(float)), 0) << k.what;
    }
}

TEST_P(BadInputTest, NegativeSampleCountReadsAndWritesNothing) {
    // Both routes through process are covered: with the buses on the effect could run, and without
    // them the block is one to be silenced. Neither may treat -16 as a length, although the
    // buffers really hold 16 samples.
    for (bool active : {true, false}) {
        Component plugin(GetParam());
        ASSERT_TRUE(plugin.ok());
        ASSERT_EQ(plugin.initialize(), Steinberg_kResultOk);
        if (active) plugin.activateBuses();
        ASSERT_EQ(plugin.setActive(1), Steinberg_kResultOk);
        WideBlock wide(16, 1);
        wide.block.data.numSamples = -16;
        ASSERT_EQ(plugin.process(wide.block), Steinberg_kResultOk);
        EXPECT_TRUE(allEqual(wide.block.output(0), 16, kGarbage))
            << (active ? "effect path" : "silence path");
    }
}

TEST_P(BadInputTest, NullProcessDataIsAnsweredWithoutTouchingAnything) {
    ASSERT_TRUE(plugin->start(48000));
    // Goes through the interface table because Component::process passes the address of a block's
    // data and so cannot send null.
    EXPECT_EQ(plugin->p().process(plugin->processor, nullptr), Steinberg_kResultOk);
}

// Calls outside the host's order, then a process call that must write
// silence over the garbage in the output.
TEST_P(BadInputTest, ProcessOutsideTheCallingOrderWritesSilence) {
    struct Case {
        const char* what;
        std::function<void(Component&)> before;
    } cases[] = {
        {"before initialize", [](Component&) {}},
        {"setActive before initialize",
         [](Component& c) {
             c.activateBuses();
             EXPECT_EQ(c.setActive(1), Steinberg_kResultFalse);
         }},
        {"initialized, never activated",
         [](Component& c) {
             c.initialize();
             c.activateBuses();
         }},
        {"after setActive(false)",
         [](Component& c) {
             // A failed ASSERT inside a lambda returns from the lambda only; the test would record
             // the failure and still run the process call below.
             ASSERT_TRUE(c.start(48000));
             c.setActive(0);
         }},
        {"after terminate",
         [](Component& c) {
             ASSERT_TRUE(c.start(48000));
             // terminateAtEnd stays true, so the destructor calls terminate once more. The
             // component must accept the repeated call here and in the next case.
             c.c().terminate(c.component);
         }},
        {"terminate twice, before initialize",
         [](Component& c) {
             c.c().terminate(c.component);
             c.c().terminate(c.component);
         }},
        {"activation failed for an infinite rate",
         [](Component& c) {
             c.initialize();
             c.activateBuses();
             c.setup(std::numeric_limits<double>::infinity());
             EXPECT_EQ(c.setActive(1), Steinberg_kOutOfMemory);
         }},
        {"activation failed for a rate beyond any memory",
         [](Component& c) {
             c.initialize();
             c.activateBuses();
             // Unlike infinity this is a finite number that fits a signed 64-bit integer, yet one
             // second of float samples at this rate would take 1.6e19 bytes. The failure has to be
             // reported by setActive.
             c.setup(4.0e18);
             EXPECT_EQ(c.setActive(1), Steinberg_kOutOfMemory);
         }},
    };
    for (const Case& k : cases) {
        Component plugin(GetParam());
        ASSERT_TRUE(plugin.ok());
        k.before(plugin);
        vthost::ParameterChanges changes;
        // Two points, so that there are parameter changes to handle even though the effect cannot
        // run.
        changes.addQueue(kDelayId).addPoint(0, 0.5).addPoint(10, 0.25);
        WideBlock wide(64, 1);
        // Ones in the input tell the failures apart: 1 in the output means the input was passed
        // through, 7 means nothing was written.
        std::fill(wide.block.input(0), wide.block.input(0) + 64, 1.0f);
        wide.block.setParameterChanges(&changes);
        EXPECT_EQ(plugin.process(wide.block), Steinberg_kResultOk) << k.what;
        EXPECT_TRUE(allEqual(wide.block.output(0), 64, 0.0f)) << k.what;
        // The state calls work in every state.
        EXPECT_EQ(plugin.restoreState(5), Steinberg_kResultOk) << k.what;
        // Only the size of the saved record is checked, not the delay it holds.
        EXPECT_EQ(plugin.savedState().size(), static_cast<size_t>(stateRecordSize(stateTableOfPlugin())))
            << k.what;
    }
}

// Odd rates: whatever setActive answers, processing stays in bounds.
TEST_P(BadInputTest, OddSampleRatesStayInBounds) {
    // Negative, not a number, zero, almost zero, and two fractional rates. Unlike the infinite and
    // huge rates above, activation must succeed for all of these.
    const double rates[] = {-48000.0, std::nan(""), 0.0, 1e-30, 1.5, 44100.7};
    for (double rate : rates) {
        Component plugin(GetParam());
        ASSERT_TRUE(plugin.ok());
        ASSERT_EQ(plugin.initialize(), Steinberg_kResultOk);
        plugin.activateBuses();
        ASSERT_EQ(plugin.setup(rate), Steinberg_kResultOk);
        ASSERT_EQ(plugin.setActive(1), Steinberg_kResultOk) << rate;
        vthost::ParameterChanges changes;
        // The top of the normalized range. The second run sends no changes and goes on from the
        // state the first one left; the output of both is discarded, as only the memory accesses
        // matter here.
        changes.addQueue(kDelayId).addPoint(0, 1.0);
        plugin.run(testSignal(300), &changes);
        plugin.run(testSignal(300));
    }
}

// Runs every test above once per bundle. The bundle string becomes part of the test name, so it
// must keep to the characters GoogleTest allows there.
INSTANTIATE_TEST_SUITE_P(Editions, BadInputTest, ::testing::ValuesIn(kBundles), bundleTestName);

}  // namespace
}  // namespace vtcomponent
