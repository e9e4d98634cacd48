// No heap traffic inside process calls: every heap call made while a process
// call is running is counted (heap_counter.h).
#include <gtest/gtest.h>
#include <stdlib.h>

#include "component_fixture.h"
#include "heap_counter.h"

namespace vtcomponent {
namespace {

using RealtimeTest = ComponentTest;

long heapCallsDuring(Component& plugin, vthost::ProcessBlock& block) {
    vthost::heapCountStart();
    plugin.process(block);
    return vthost::heapCountStop();
}

TEST_P(RealtimeTest, ProcessCallsNeverTouchTheHeap) {
    // The counter itself works: a heap call made while counting is seen.
    // (Through a volatile, which keeps the compiler from dropping the pair.)
    vthost::heapCountStart();
    void* volatile probe = malloc(16);
    free(probe);
    ASSERT_EQ(vthost::heapCountStop(), 2);

    ASSERT_TRUE(plugin->start(48000));
    // And the module's own heap calls reach it: activation frees and allocates.
    vthost::heapCountStart();
    plugin->setActive(1);
    ASSERT_GE(vthost::heapCountStop(), 2);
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
