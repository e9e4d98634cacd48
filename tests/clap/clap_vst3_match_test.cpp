// The CLAP plug-in and the VST3 plain-glue edition, both loaded in this one
// test, render the same input with the same changes at block starts to the
// same bits, and read each other's saved state.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "clap_plugin_driver.h"
#include "component_fixture.h"

namespace vtclap {
namespace {

struct Session {
    double rate;
    std::vector<uint32_t> blockSizes;  // repeated until the input is used up
    std::vector<double> normalized;    // one change at the start of each block, in turn
};

TEST(ClapMatchesVst3, SameInputSameChangesSameBits) {
    const Session sessions[] = {
        {48000, {64}, {0.0, 0.001, 0.0105, 0.3333}},
        {44100, {1, 7, 300}, {0.00123, 0.5, 0.0001}},
        {96000, {4096}, {0.0255, 1.0, 0.0}},
        // Out of range: both clamp.
        {22050, {511, 64}, {1.5, -0.2, 0.0041}},
    };
    for (const Session& s : sessions) {
        ClapPlugin clap;
        ASSERT_TRUE(clap.ok()) << clap.error();
        ASSERT_TRUE(clap.activate(s.rate));
        vtcomponent::Component vst3(vtcomponent::kBundles[0]);
        ASSERT_TRUE(vst3.ok()) << vst3.error();
        ASSERT_TRUE(vst3.start(s.rate));

        const std::vector<float> x = testSignal(static_cast<size_t>(s.rate * 1.1), 11);
        size_t start = 0;
        for (size_t b = 0; start < x.size(); ++b) {
            const size_t n = std::min<size_t>(s.blockSizes[b % s.blockSizes.size()], x.size() - start);
            const std::vector<float> in(x.begin() + start, x.begin() + start + n);
            const double normalized = s.normalized[b % s.normalized.size()];

            vthost::ParameterChanges changes;
            changes.addQueue(vtcomponent::kDelayId).addPoint(0, normalized);
            const std::vector<float> want = vst3.run(in, &changes);
            // The plain value the VST3 edition derives from the normalized one.
            InputEvents events;
            events.paramValue(0, vttable::msFromNormalized(normalized));
            const std::vector<float> got = clap.run(in, &events);

            ASSERT_EQ(std::memcmp(got.data(), want.data(), n * sizeof(float)), 0)
                << s.rate << " Hz, block " << b << " at " << start;
            start += n;
        }
    }
}

// Each edition loads the other's saved state: the record is the same.
TEST(ClapMatchesVst3, SavedStatesCrossOver) {
    ClapPlugin clap;
    ASSERT_TRUE(clap.ok()) << clap.error();
    vtcomponent::Component vst3(vtcomponent::kBundles[0]);
    ASSERT_TRUE(vst3.ok()) << vst3.error();
    ASSERT_EQ(vst3.initialize(), Steinberg_kResultOk);

    clap.flushValue(123.45);
    vthost::MemoryStream fromClap(clap.saved());
    ASSERT_EQ(vst3.c().setState(vst3.component, fromClap.ibstream()), Steinberg_kResultOk);
    EXPECT_EQ(vst3.savedState(), clap.saved());

    ASSERT_EQ(vst3.restoreState(777.0f), Steinberg_kResultOk);
    ASSERT_TRUE(clap.load(vst3.savedState()));
    EXPECT_EQ(clap.value(), 777.0);
}

}  // namespace
}  // namespace vtclap
