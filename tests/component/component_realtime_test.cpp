// No heap traffic inside process calls. This executable replaces the C
// heap's entry points (tests/host/heap_calls.cpp; the loaded module binds to
// them too) and counts every call made while a process call is running.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "component_fixture.h"
#include "heap_calls.h"

namespace vtcomponent {
namespace {

using RealtimeTest = ComponentTest;

long heapCallsDuring(Component& plugin, vthost::ProcessBlock& block) {
    return vthost::heapCallsDuring([&] { plugin.process(block); });
}

TEST_P(RealtimeTest, ProcessCallsNeverTouchTheHeap) {
    // The counter itself works: a heap call made while counting is seen.
    ASSERT_EQ(vthost::heapCallsDuring([] {
                  void* volatile block = malloc(16);
                  free(block);
              }),
              2);

    ASSERT_TRUE(plugin->start(48000));
    // And the module's own heap calls reach it: activation frees and allocates.
    ASSERT_GE(vthost::heapCallsDuring([&] { plugin->setActive(1); }), 2);
    vthost::ParameterChanges changes;
    changes.addQueue(kDelayId).addPoint(0, 0.25).addPoint(100, 0.5);
    changes.addQueue(7).addPoint(0, 0.1);
    vthost::ProcessBlock block(512);
    vthost::ProcessBlock wide(512, 3);
    for (int round = 0; round < 20; ++round) {
        block.setParameterChanges(round % 2 ? &changes : nullptr);
        EXPECT_EQ(heapCallsDuring(*plugin, block), 0) << "round " << round;
        EXPECT_EQ(heapCallsDuring(*plugin, wide), 0) << "round " << round;
        if (round == 5) {
            ASSERT_EQ(plugin->restoreState(700), Steinberg_kResultOk);
        }
        if (round == 10) {
            plugin->activateBuses(0, 0);
            ASSERT_EQ(plugin->setActive(1), Steinberg_kResultOk);  // the silence path from here on
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Editions, RealtimeTest, ::testing::ValuesIn(kBundles), bundleTestName);

}  // namespace
}  // namespace vtcomponent
