// The LV2 plug-in driven the way any host drives it, without lilv: the
// module opened from its bundle, the descriptor from lv2_descriptor, and
// instances through the descriptor's functions only. Runs on every platform
// (under Wine for the Windows build), so the DLL is held to the same.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "delay_render.h"
#include "float_control.h"
#include "delay_reference.h"
#include "lv2_module.h"
#include "table_values.h"

namespace vtlv2 {
namespace {

class Lv2PluginTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_NE(module.descriptor(), nullptr) << module.error(); }
    const LV2_Descriptor* descriptor() const { return module.descriptor(); }
    Lv2Module module;
};

TEST_F(Lv2PluginTest, OnePluginUnderItsUriAndNoExtension) {
    EXPECT_STREQ(descriptor()->URI, kPluginUri);
    EXPECT_EQ(module.entry()(1), nullptr);
    EXPECT_EQ(module.entry()(UINT32_MAX), nullptr);
    for (const char* uri :
         {"http://lv2plug.in/ns/ext/state#interface", "http://lv2plug.in/ns/ext/worker#interface",
          "http://lv2plug.in/ns/ext/options#interface", ""})
        EXPECT_EQ(descriptor()->extension_data(uri), nullptr) << uri;
}

// No delay memory can be sized for these rates: instantiate refuses them
// (1e30 Hz is a finite rate whose memory no heap holds).
TEST_F(Lv2PluginTest, InstantiateRefusesRatesWithoutDelayMemory) {
    const double inf = std::numeric_limits<double>::infinity();
    for (double rate : {0.0, -0.0, -1.0, -48000.0, std::nan(""), inf, -inf, DBL_MAX, 1e30}) {
        Instance instance(descriptor(), rate);
        EXPECT_FALSE(instance) << rate << " Hz";
    }
    Instance fractional(descriptor(), 44100.5);
    EXPECT_TRUE(fractional);
}

class Lv2RenderTest : public ::testing::TestWithParam<RenderCase> {};

// The same input, rate, block size and delays through the LV2 module and the
// VST3 plain-glue module, both loaded in this process.
TEST_P(Lv2RenderTest, EqualsTheVst3EditionToTheBit) {
    Lv2Module module;
    ASSERT_NE(module.descriptor(), nullptr) << module.error();
    Instance instance(module.descriptor(), GetParam().rate);
    ASSERT_TRUE(instance);
    const std::vector<float> input = renderInput();
    EXPECT_TRUE(bitIdentical(renderLv2(instance.descriptor, instance.handle, GetParam(), input),
                             renderVst3(GetParam(), input)));
}

INSTANTIATE_TEST_SUITE_P(Cases, Lv2RenderTest, ::testing::ValuesIn(kRenderCases), renderCaseName);

// A 48 kHz instance with host buffers of 64 samples: an impulse with 0.5 on
// either side as input, the output filled with 7 so that what run wrote shows.
struct Buffers {
    Buffers() : in(64, 0.5f), out(64, 7.0f) { in[10] = 1.0f; }
    std::vector<float> in, out;
    float control = 0.0f;
};

TEST_F(Lv2PluginTest, UnknownPortIndicesAreIgnored) {
    Instance instance(descriptor(), 48000);
    ASSERT_TRUE(instance);
    Buffers b;
    float stray = 3.0f;
    instance.connect(kPortIn, b.in.data());
    instance.connect(kPortOut, b.out.data());
    instance.connect(kPortDelay, &b.control);
    for (uint32_t port : {kPortCount, kPortCount + 1, 99u, UINT32_MAX}) instance.connect(port, &stray);
    instance.activate();
    instance.run(64);
    EXPECT_EQ(stray, 3.0f);
    EXPECT_EQ(b.out, vtref::DelayReference(48000.0f, vttable::storedMs(0)).run(b.in))
        << "the delay as its control port says: for a range from 0, the output is the input";
}

// Ports the host never connected (or connected to null) are left alone:
// without the output nothing is written, without the input the output is
// silence, without the control the delay stays where it was.
TEST_F(Lv2PluginTest, UnconnectedPortsAreLeftAlone) {
    struct Case {
        const char* what;
        bool in, out, control;
    };
    for (const Case& c : {Case{"no port", false, false, false}, Case{"control only", false, false, true},
                          Case{"no output", true, false, true}, Case{"no input", false, true, true},
                          Case{"no control", true, true, false}}) {
        SCOPED_TRACE(c.what);
        Instance instance(descriptor(), 48000);
        ASSERT_TRUE(instance);
        Buffers b;
        const std::vector<float> input = b.in;
        if (c.in) instance.connect(kPortIn, b.in.data());
        if (c.out) instance.connect(kPortOut, b.out.data());
        if (c.control) instance.connect(kPortDelay, &b.control);
        instance.activate();
        instance.run(64);
        EXPECT_EQ(b.in, input) << "the input is only read";
        const std::vector<float> expected =
            !c.out ? std::vector<float>(64, 7.0f)  // untouched
            : !c.in
                ? std::vector<float>(64, 0.0f)                                           // silence
                : vtref::DelayReference(48000.0f, vttable::kDelayDefaultMs).run(input);  // the default delay
        EXPECT_EQ(b.out, expected);
        instance.deactivate();
    }
}

// Each control port carries its own row, read as the formats read a host's
// value: with every other row's port set to values a host may send (the
// ends of its range, beyond them, NaN), the output is that of the same
// ports holding the values those stand for, in range.
TEST_F(Lv2PluginTest, EachControlPortCarriesItsOwnRow) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    auto render = [&](int pick, bool asStored) {
        Instance instance(descriptor(), 48000);
        EXPECT_TRUE(instance);
        Buffers b;
        b.control = 0.5f;
        std::vector<float> controls(dataParameterCount);
        for (int row = 0; row < dataParameterCount; ++row) {
            const parameterDef& p = dataParameters[row];
            const float values[] = {static_cast<float>(p.minimum), static_cast<float>(p.maximum) * 2, -inf,
                                    nan};
            const float sent = values[pick];
            controls[static_cast<size_t>(row)] =
                asStored ? static_cast<float>(parameterPlainFromHostValue(p, sent)) : sent;
            if (controlPort(row) != kPortDelay)
                instance.connect(controlPort(row), &controls[static_cast<size_t>(row)]);
        }
        instance.connect(kPortIn, b.in.data());
        instance.connect(kPortOut, b.out.data());
        instance.connect(kPortDelay, &b.control);
        instance.activate();
        instance.run(64);
        return b.out;
    };
    for (int pick = 0; pick < 4; ++pick) {
        SCOPED_TRACE(pick);
        EXPECT_EQ(render(pick, false), render(pick, true));
    }
}

// Two blocks at 0.25 ms: with the control connected throughout, and with it
// disconnected for the second block. Both give the same output.
TEST_F(Lv2PluginTest, ControlDisconnectedKeepsTheLastDelay) {
    std::vector<float> outputs[2];
    for (int disconnect = 0; disconnect < 2; ++disconnect) {
        Instance instance(descriptor(), 48000);
        ASSERT_TRUE(instance);
        Buffers b;
        b.control = 0.25f;
        instance.connect(kPortIn, b.in.data());
        instance.connect(kPortOut, b.out.data());
        instance.connect(kPortDelay, &b.control);
        instance.activate();
        instance.run(64);
        if (disconnect) instance.connect(kPortDelay, nullptr);
        instance.run(64);
        outputs[disconnect] = b.out;
    }
    EXPECT_NE(outputs[0], Buffers().in) << "the delay is not 0";
    EXPECT_EQ(outputs[1], outputs[0]);
}

// An echo still in the delay memory at deactivation is gone after the next
// activation; without it the echo comes.
TEST_F(Lv2PluginTest, ActivateClearsTheDelayMemory) {
    for (bool reactivate : {false, true}) {
        SCOPED_TRACE(reactivate ? "reactivated" : "running on");
        Instance instance(descriptor(), 48000);
        ASSERT_TRUE(instance);
        std::vector<float> block(64, 0.0f);
        float control = 250.0f;  // 12000 samples
        instance.connect(kPortIn, block.data());
        instance.connect(kPortOut, block.data());
        instance.connect(kPortDelay, &control);
        instance.activate();
        block[0] = 1.0f;
        instance.run(64);
        if (reactivate) {
            instance.deactivate();
            instance.activate();
        }
        float loudest = 0.0f;
        for (int i = 0; i < 12000 / 64 + 1; ++i) {
            std::fill(block.begin(), block.end(), 0.0f);
            instance.run(64);
            for (float y : block) loudest = std::max(loudest, y);
        }
        EXPECT_EQ(loudest, reactivate ? 0.0f : 1.0f);
    }
}

// The flush bits (x86-64: flush-to-zero and denormals-are-zero; ARM64: FZ)
// hold during run and get their entry values back after it, whatever those
// were; no other control bit changes.
TEST_F(Lv2PluginTest, FlushBitsAreSetDuringRunAndRestoredAfter) {
    Instance instance(descriptor(), 48000);
    ASSERT_TRUE(instance);
    std::vector<float> in(16), out(16);
    float control = 0.0f;
    instance.connect(kPortIn, in.data());
    instance.connect(kPortOut, out.data());
    instance.connect(kPortDelay, &control);
    instance.activate();
    const uint64_t saved = vthost::floatControl();
    const uint64_t base = saved & ~vthost::kFlushBits;
    for (uint64_t bits : vthost::kFlushModes) {
        // A denormal input at delay 0 comes out as zero only when flushed.
        for (int i = 0; i < 16; ++i)
            in[i] = std::numeric_limits<float>::denorm_min() * static_cast<float>(i + 1);
        vthost::setFloatControl(base | bits);
        instance.run(16);
        const uint64_t after = vthost::floatControl();
        vthost::setFloatControl(saved);
        EXPECT_EQ(after & vthost::kFlushBits, bits) << "entry bits " << bits;
        EXPECT_EQ(after & ~vthost::kFlushBits, base) << "other control bits untouched";
        EXPECT_EQ(out, std::vector<float>(16, 0.0f)) << "entry bits " << bits;
    }
}

}  // namespace
}  // namespace vtlv2
