// One fixed session rendered through each built module as a host would play
// it, written to <build>/render/<format>.<module>.f32 (the output samples,
// native 32-bit floats) for scripts/compare-renders.sh, which compares the
// files of several builds (compilers, C++ libraries, processors) bit for bit.
// Within one build the two VST3 editions must already agree.
//
// The session, played by the VST3 editions and the CLAP plug-in: three
// sample rates; blocks of 1 to 4096 samples, in place and apart; noise with
// impulses, silences and denormals; delay changes at the block start and
// inside blocks, fractional, out of range and at the maximum; a saved state
// restored midway. The LV2 plug-in plays the renders of its own tests (every
// case of delay_render.h).
#include <gtest/gtest.h>
#include <stdio.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "component_fixture.h"
#include "table_values.h"
#if VT_RENDER_CLAP
#include "clap_plugin_driver.h"
#endif
#if VT_RENDER_LV2
#include "delay_render.h"
#include "lv2_module.h"
#endif

#ifndef VT_RENDER_DIR
#error "VT_RENDER_DIR must name the folder the renders are written to"
#endif

namespace vtcomponent {
namespace {

// A small fixed generator, so every build plays the same session.
class sessionSource {
  public:
    uint32_t next() {
        state_ = state_ * 1664525u + 1013904223u;
        return state_;
    }
    uint32_t below(uint32_t n) { return (next() >> 8) % n; }
    float sample() {
        const uint32_t kind = below(1000);
        if (kind == 0) return 1.0f;                                          // impulse
        if (kind == 1) return std::numeric_limits<float>::denorm_min() * 3;  // denormal
        if (kind < 40) return 0.0f;                                          // silence
        return static_cast<float>(static_cast<int32_t>(next() >> 8) - (1 << 23)) /
               static_cast<float>(1 << 23);
    }

  private:
    uint32_t state_ = 0x5eed1234u;
};

// Normalized delays the session sends: whole and fractional milliseconds at
// the ends and between, and values a host should not send but may.
const double kDelays[] = {0.0, 0.001, 0.0105, 0.2505, 0.3333, 0.5, 0.999, 1.0, 1.5, -0.25};
const int32_t kBlocks[] = {1, 7, 64, 128, 333, 512, 1000, 4096};
const double kRates[] = {44100.0, 48000.0, 96000.0};
// After this block of every rate, the saved state kRestoredMs is restored.
const size_t kRestoreAfterBlock = 40;
const float kRestoredMs = 123.25f;

struct sessionPoint {
    int32_t offset;
    double normalized;
};
struct sessionBlock {
    std::vector<float> input;
    bool inPlace;
    std::vector<sessionPoint> points;  // by offset; at most one at 0 and one after
};
struct sessionRate {
    double rate;
    std::vector<sessionBlock> blocks;
};

// Two seconds at each rate.
std::vector<sessionRate> makeSession() {
    std::vector<sessionRate> session;
    sessionSource source;
    for (double rate : kRates) {
        sessionRate part{rate, {}};
        for (size_t done = 0; done < static_cast<size_t>(rate) * 2;) {
            sessionBlock block;
            const int32_t n = kBlocks[source.below(sizeof kBlocks / sizeof kBlocks[0])];
            block.inPlace = part.blocks.size() % 2 == 1;
            for (int32_t i = 0; i < n; ++i) block.input.push_back(source.sample());
            // One draw per statement: the order of a call's arguments is the compiler's.
            if (source.below(3) == 0) {
                if (source.below(2) == 0) block.points.push_back({0, kDelays[source.below(10)]});
                if (n > 1) {
                    const int32_t offset =
                        1 + static_cast<int32_t>(source.below(static_cast<uint32_t>(n - 1)));
                    block.points.push_back({offset, kDelays[source.below(10)]});
                }
            }
            done += static_cast<size_t>(n);
            part.blocks.push_back(std::move(block));
        }
        session.push_back(std::move(part));
    }
    return session;
}

std::vector<float> renderVst3(Component& plugin, const std::vector<sessionRate>& session) {
    std::vector<float> out;
    EXPECT_EQ(plugin.initialize(), Steinberg_kResultOk);
    EXPECT_EQ(plugin.activateBuses(), Steinberg_kResultOk);
    for (const sessionRate& part : session) {
        EXPECT_EQ(plugin.setup(part.rate), Steinberg_kResultOk);
        EXPECT_EQ(plugin.setActive(1), Steinberg_kResultOk);
        for (size_t b = 0; b < part.blocks.size(); ++b) {
            const sessionBlock& block = part.blocks[b];
            const int32_t n = static_cast<int32_t>(block.input.size());
            vthost::ProcessBlock audio(n, 1, block.inPlace);
            std::copy(block.input.begin(), block.input.end(), audio.input());
            vthost::ParameterChanges changes;
            if (!block.points.empty()) {
                vthost::ParamValueQueue& queue = changes.addQueue(kDelayId);
                for (const sessionPoint& point : block.points) queue.addPoint(point.offset, point.normalized);
            }
            audio.setParameterChanges(&changes);
            EXPECT_EQ(plugin.process(audio), Steinberg_kResultOk);
            out.insert(out.end(), audio.output(), audio.output() + n);
            if (b == kRestoreAfterBlock) {
                EXPECT_EQ(plugin.restoreState(kRestoredMs), Steinberg_kResultOk);
            }
        }
        EXPECT_EQ(plugin.setActive(0), Steinberg_kResultOk);
    }
    return out;
}

void writeRender(const std::string& name, const std::vector<float>& samples) {
    const std::string file = std::string(VT_RENDER_DIR) + "/" + name + ".f32";
    FILE* f = fopen(file.c_str(), "wb");
    ASSERT_NE(f, nullptr) << file;
    EXPECT_EQ(fwrite(samples.data(), sizeof(float), samples.size(), f), samples.size()) << file;
    EXPECT_EQ(fclose(f), 0) << file;
}

TEST(RenderSession, BothVst3EditionsRenderTheSameSessionAlike) {
    const std::vector<sessionRate> session = makeSession();
    std::vector<std::vector<float>> renders;
    for (const char* bundle : kBundles) {
        Component plugin(bundle);
        ASSERT_TRUE(plugin.ok()) << bundle << ": " << plugin.error();
        renders.push_back(renderVst3(plugin, session));
        writeRender(std::string("vst3.") + bundle, renders.back());
    }
    ASSERT_EQ(renders[0].size(), renders[1].size());
    EXPECT_EQ(0, std::memcmp(renders[0].data(), renders[1].data(), renders[0].size() * sizeof(float)));
}

#if VT_RENDER_CLAP
// The same session; a CLAP parameter value is in milliseconds, and the
// plug-in applies each at its sample.
TEST(RenderSession, ClapPluginRendersTheSession) {
    vtclap::ClapPlugin plugin;
    ASSERT_TRUE(plugin.ok()) << plugin.error();
    std::vector<uint8_t> restored(sizeof kRestoredMs);
    std::memcpy(restored.data(), &kRestoredMs, sizeof kRestoredMs);
    std::vector<float> render;
    for (const sessionRate& part : makeSession()) {
        ASSERT_TRUE(plugin.activate(part.rate, 4096));
        for (size_t b = 0; b < part.blocks.size(); ++b) {
            const sessionBlock& block = part.blocks[b];
            std::vector<float> buffer = block.input, output(block.input.size());
            float* out = block.inPlace ? buffer.data() : output.data();
            vtclap::InputEvents events;
            for (const sessionPoint& point : block.points)
                events.paramValue(static_cast<uint32_t>(point.offset),
                                  vttable::msFromNormalized(point.normalized));
            plugin.process(buffer.data(), out, static_cast<uint32_t>(buffer.size()), &events);
            render.insert(render.end(), out, out + buffer.size());
            if (b == kRestoreAfterBlock) {
                EXPECT_TRUE(plugin.load(restored));
            }
        }
        plugin.deactivate();
    }
    writeRender("clap." VT_PLUGIN_BUNDLE, render);
}
#endif

#if VT_RENDER_CLAP
// The 48 kHz part of the session as a browser plays it (tests/web): in
// render quanta of 128 frames, each with the delay in force at its first
// sample (a k-rate AudioParam's value, in milliseconds as binary32, which
// the parameter's range may still clamp). This writes the session's input
// and those delays to render/web-session/ for the browser test, and the
// CLAP plug-in's render of it, with each quantum's delay as an event at its
// start, to render/web.f32, which the browser's render must equal.
TEST(RenderSession, ClapPluginRendersTheBrowserSession) {
    const size_t quantum = 128;
    const std::vector<sessionRate> session = makeSession();
    const sessionRate& part = session[1];
    ASSERT_EQ(part.rate, 48000.0);
    std::vector<float> input;
    std::vector<float> delayMs;
    double ms = 0.0;
    for (size_t b = 0; b < part.blocks.size(); ++b) {
        const sessionBlock& block = part.blocks[b];
        for (size_t i = 0; i < block.input.size(); ++i) {
            for (const sessionPoint& point : block.points)
                if (static_cast<size_t>(point.offset) == i) ms = 1000.0 * point.normalized;
            if (input.size() % quantum == 0) delayMs.push_back(static_cast<float>(ms));
            input.push_back(block.input[i]);
        }
        if (b == kRestoreAfterBlock) ms = kRestoredMs;
    }
    input.resize(input.size() / quantum * quantum);
    delayMs.resize(input.size() / quantum);

    vtclap::ClapPlugin plugin;
    ASSERT_TRUE(plugin.ok()) << plugin.error();
    ASSERT_TRUE(plugin.activate(48000.0, quantum));
    std::vector<float> render(input.size());
    for (size_t q = 0; q < delayMs.size(); ++q) {
        vtclap::InputEvents events;
        events.paramValue(0, delayMs[q]);
        plugin.process(&input[q * quantum], &render[q * quantum], quantum, &events);
    }
    plugin.deactivate();
    writeRender("web-session/input", input);
    writeRender("web-session/delay-ms", delayMs);
    writeRender("web", render);
}
#endif

#if VT_RENDER_LV2
TEST(RenderSession, Lv2PluginRendersEveryCaseOfItsTests) {
    vtlv2::Lv2Module module;
    ASSERT_NE(module.descriptor(), nullptr) << module.error();
    const std::vector<float> input = vtlv2::renderInput();
    std::vector<float> render;
    for (const vtlv2::RenderCase& c : vtlv2::kRenderCases) {
        vtlv2::Instance instance(module.descriptor(), c.rate);
        ASSERT_TRUE(instance);
        const std::vector<float> y = vtlv2::renderLv2(module.descriptor(), instance.handle, c, input);
        render.insert(render.end(), y.begin(), y.end());
    }
    writeRender("lv2." VT_PLUGIN_BUNDLE, render);
}
#endif

}  // namespace
}  // namespace vtcomponent
