// No heap traffic inside process calls. This executable replaces the C
// heap's entry points (the loaded module binds to them too) and counts every
// call made while a process call is running.
#include <gtest/gtest.h>
#include <malloc.h>
#include <stdlib.h>

#include <atomic>

#include "component_fixture.h"

extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void __libc_free(void*);
}

namespace {
std::atomic<bool> counting{false};
std::atomic<long> heapCalls{0};
void count() {
    if (counting.load(std::memory_order_relaxed)) heapCalls.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

extern "C" {
void* malloc(size_t n) {
    count();
    return __libc_malloc(n);
}
void* calloc(size_t n, size_t size) {
    count();
    return __libc_calloc(n, size);
}
void* realloc(void* p, size_t n) {
    count();
    return __libc_realloc(p, n);
}
void free(void* p) {
    count();
    __libc_free(p);
}
void* aligned_alloc(size_t alignment, size_t n) {
    count();
    return __libc_memalign(alignment, n);
}
void* memalign(size_t alignment, size_t n) {
    count();
    return __libc_memalign(alignment, n);
}
int posix_memalign(void** out, size_t alignment, size_t n) {
    count();
    void* p = __libc_memalign(alignment, n);
    if (!p) return 12;  // ENOMEM
    *out = p;
    return 0;
}
}

namespace vtcomponent {
namespace {

using RealtimeTest = ComponentTest;

long heapCallsDuring(Component& plugin, vthost::ProcessBlock& block) {
    heapCalls = 0;
    counting = true;
    plugin.process(block);
    counting = false;
    return heapCalls.load();
}

TEST_P(RealtimeTest, ProcessCallsNeverTouchTheHeap) {
    // The counter itself works: a heap call made while counting is seen.
    // Called through volatile pointers, so no optimiser can drop the pair.
    void* (*volatile allocate)(size_t) = malloc;
    void (*volatile release)(void*) = free;
    counting = true;
    release(allocate(16));
    counting = false;
    ASSERT_EQ(heapCalls.load(), 2);

    ASSERT_TRUE(plugin->start(48000));
    // And the module's own heap calls reach it: activation frees and allocates.
    heapCalls = 0;
    counting = true;
    plugin->setActive(1);
    counting = false;
    ASSERT_GE(heapCalls.load(), 2);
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
