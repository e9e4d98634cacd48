// getState and setState on one thread while another runs process blocks
// with automation, for a few seconds per edition. Every saved value must be
// one that was set, the output must stay finite and every call must answer;
// the thread sanitizer build watches the exchange for races.
#include <gtest/gtest.h>
#include <string.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <set>
#include <thread>

#include "component_fixture.h"

namespace vtcomponent {
namespace {

using ConcurrencyTest = ComponentTest;

TEST_P(ConcurrencyTest, StateCallsAgainstProcessing) {
    ASSERT_TRUE(plugin->start(1000));
    // Host points and states draw from separate sets, all plain values exact.
    const double hostValues[] = {0.010, 0.020, 0.030};
    const float stateValues[] = {100.0f, 200.0f, 300.0f, 2000.0f /* clamps to 1000 */};
    std::atomic<bool> stop{false};
    std::atomic<long> blocks{0};
    bool finite = true;

    std::thread audio([&] {
        vthost::ProcessBlock block(64);
        for (int i = 0; i < 64; ++i) block.input()[i] = static_cast<float>(i % 7) - 3.0f;
        for (long n = 0; !stop.load(); ++n) {
            vthost::ParameterChanges changes;
            if (n % 3 == 0) changes.addQueue(kDelayId).addPoint(0, hostValues[(n / 3) % 3]);
            if (n % 5 == 0)
                changes.addQueue(kDelayId).addPoint(0, 0.030).addPoint(32, hostValues[(n / 5) % 3]);
            block.setParameterChanges(&changes);
            if (plugin->process(block) != Steinberg_kResultOk) finite = false;
            for (int i = 0; i < 64; ++i)
                if (!std::isfinite(block.output()[i])) finite = false;
            blocks.fetch_add(1);
        }
    });

    std::set<float> allowed = {0.0f, 10.0f, 20.0f, 30.0f, 100.0f, 200.0f, 300.0f, 1000.0f};
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    long rounds = 0, badSaves = 0, failures = 0;
    while (std::chrono::steady_clock::now() < end) {
        vthost::MemoryStream saved;
        if (plugin->c().getState(plugin->component, saved.ibstream()) != Steinberg_kResultOk) ++failures;
        float value = -1.0f;
        if (saved.bytes.size() == 4) memcpy(&value, saved.bytes.data(), 4);
        if (!allowed.count(value)) ++badSaves;
        if (plugin->restoreState(stateValues[rounds % 4]) != Steinberg_kResultOk) ++failures;
        ++rounds;
    }
    stop = true;
    audio.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(badSaves, 0);
    EXPECT_TRUE(finite);
    EXPECT_GT(rounds, 100);
    EXPECT_GT(blocks.load(), 100);
}

INSTANTIATE_TEST_SUITE_P(Editions, ConcurrencyTest, ::testing::ValuesIn(kBundles), bundleTestName);

}  // namespace
}  // namespace vtcomponent
