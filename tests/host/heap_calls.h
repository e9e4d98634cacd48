// Counts calls into the C heap made while a piece of code runs. The
// executable that links heap_calls.cpp replaces the heap's entry points
// (and must export them, so that a loaded module binds to them too); only
// Linux builds without sanitizers, which replace them themselves, can.
#ifndef VT_TEST_HOST_HEAP_CALLS_H
#define VT_TEST_HOST_HEAP_CALLS_H

#include <atomic>

namespace vthost {

extern std::atomic<bool> heapCounting;
extern std::atomic<long> heapCalls;

// The heap calls made during f().
template <class F>
long heapCallsDuring(F&& f) {
    heapCalls = 0;
    heapCounting = true;
    f();
    heapCounting = false;
    return heapCalls.load();
}

}  // namespace vthost

#endif
