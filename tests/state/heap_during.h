// The largest heap request made while a call runs, where the heap is watched
// (heap_counter.h: Linux, with or without the sanitizers); elsewhere the
// tests that use it check the rest and say the heap went unwatched.
#ifndef VT_TEST_STATE_HEAP_DURING_H
#define VT_TEST_STATE_HEAP_DURING_H

#include <gtest/gtest.h>
#include <stddef.h>

#ifdef VT_HEAP_COUNTED
#include "heap_counter.h"
#endif

namespace vtstate {

// No heap request of a state load may come near a size a stream could set;
// the test host's own bookkeeping during the call stays far below this.
constexpr size_t kSmallHeapRequest = 256;

struct HeapSeen {
    bool watched;
    size_t largest;  // bytes, of the largest single request
};

template <class F>
HeapSeen heapDuring(F&& f) {
#ifdef VT_HEAP_COUNTED
    vthost::heapCountStart();
    f();
    vthost::heapCountStop();
    return {true, vthost::heapLargestRequest()};
#else
    f();
    return {false, 0};
#endif
}

inline void expectNoStreamSizedRequest(const HeapSeen& heap) {
    if (heap.watched) {
        EXPECT_LT(heap.largest, kSmallHeapRequest) << "a heap request sized by the stream";
    }
}

}  // namespace vtstate

#endif
