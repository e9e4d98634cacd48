// getState and setState on one thread while another runs process blocks,
// for a few seconds per edition: with automation, every saved value must be
// one that was set, the output must stay finite and every call must answer;
// without it, the last posted state must reach the next block. The thread
// sanitizer build watches the exchange for races.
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
    const double hostValues[] = {normalizedMs(10), normalizedMs(20), normalizedMs(30)};
    const float stateValues[] = {100.0f, 200.0f, 300.0f, 1e6f /* clamps to the maximum */};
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
                changes.addQueue(kDelayId).addPoint(0, hostValues[2]).addPoint(32, hostValues[(n / 5) % 3]);
            block.setParameterChanges(&changes);
            if (plugin->process(block) != Steinberg_kResultOk) finite = false;
            for (int i = 0; i < 64; ++i)
                if (!std::isfinite(block.output()[i])) finite = false;
            blocks.fetch_add(1);
        }
    });

    // The records a save may hold: the defaults with one of these delays.
    std::set<std::vector<uint8_t>> allowed = {vttable::recordWithDelay(vttable::kDelayDefaultMs)};
    for (double h : hostValues) allowed.insert(vttable::recordWithDelay(vttable::storedMsFromNormalized(h)));
    for (float v : stateValues) allowed.insert(vttable::recordWithDelay(vttable::clampedMs(v)));
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    long rounds = 0, badSaves = 0, failures = 0;
    while (std::chrono::steady_clock::now() < end) {
        vthost::MemoryStream saved;
        if (plugin->c().getState(plugin->component, saved.ibstream()) != Steinberg_kResultOk) ++failures;
        if (!allowed.count(saved.bytes)) ++badSaves;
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

// setState posts a new delay over and over while blocks run with no host
// points. A block that starts while a state call holds the lock runs on
// (the audio thread never waits) with what it had, so during the race each
// block must run with the value it ran before or a later post, never an
// older one, up to the post in flight when it ended. Every 64th post the
// state thread pauses until a block has begun after it: that block must run
// with exactly that value, and after the last post so must the next block.
// At 1000 Hz the delay in ms is the index of an impulse's echo; a block of
// 1100 samples holds only its own.
TEST_P(ConcurrencyTest, LastPostedStateReachesTheNextBlock) {
    ASSERT_TRUE(plugin->start(1000));
    // Whole ms from just above the minimum, echoes within the 1100-sample block.
    const long lowest = static_cast<long>(std::ceil(vttable::kDelayMinMs)) + 1;
    auto postedValue = [lowest](long post) { return lowest + post % 900; };
    auto echoAt = [&](vthost::ProcessBlock& block) {
        block.input()[0] = 1.0f;
        plugin->process(block);
        for (long i = 0; i < 1100; ++i)
            if (block.output()[i] != 0.0f) return i;
        return -1L;
    };
    std::atomic<long> completed{-1};  // posts done so far, counted from 0
    std::atomic<long> paused{-1};     // the post the state thread waits behind
    std::atomic<long> pauseSeen{-1};  // the paused post a whole block has run after
    std::atomic<bool> stop{false};
    long blocks = 0, older = 0, missed = 0;

    std::thread audio([&] {
        vthost::ProcessBlock block(1100);
        long used = -1;  // the post the last block ran with
        while (!stop.load()) {
            const long pause = paused.load(std::memory_order_acquire);
            const long echo = echoAt(block);
            const long after = completed.load(std::memory_order_acquire);
            if (pause >= 0 && pause != pauseSeen.load(std::memory_order_relaxed)) {
                if (echo != postedValue(pause)) ++missed;
                used = pause;
                pauseSeen.store(pause, std::memory_order_release);
            } else if (after >= 0) {
                // Post -1 stands for no post yet: the table's default delay,
                // which a block begun before the first post still runs with
                // (its whole samples are where the echo begins).
                const long initial = static_cast<long>(vttable::kDelayDefaultMs);
                long post = used;
                while (post <= after + 1 && echo != (post < 0 ? initial : postedValue(post))) ++post;
                if (post > after + 1)
                    ++older;
                else
                    used = post;
            }
            ++blocks;
        }
    });

    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    long posts = 0, failures = 0;
    for (; std::chrono::steady_clock::now() < end; ++posts) {
        if (plugin->restoreState(static_cast<float>(postedValue(posts))) != Steinberg_kResultOk) ++failures;
        completed.store(posts, std::memory_order_release);
        if (posts % 64 == 0) {
            paused.store(posts, std::memory_order_release);
            while (pauseSeen.load(std::memory_order_acquire) != posts) std::this_thread::yield();
        } else if (posts % 7 == 0 && plugin->savedState().size() !=
                                         static_cast<size_t>(stateRecordSize(stateTableOfPlugin()))) {
            ++failures;  // a save in between asks for the other direction of the exchange
        }
    }
    stop = true;
    audio.join();

    vthost::ProcessBlock last(1100);
    EXPECT_EQ(echoAt(last), postedValue(posts - 1));
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(missed, 0) << "blocks after a post that ran without it, of " << posts / 64 + 1;
    EXPECT_EQ(older, 0) << "blocks that went back to an older post, of " << blocks;
    EXPECT_GT(blocks, 100);
    EXPECT_GT(posts, 100);
}

INSTANTIATE_TEST_SUITE_P(Editions, ConcurrencyTest, ::testing::ValuesIn(kBundles), bundleTestName);

}  // namespace
}  // namespace vtcomponent
