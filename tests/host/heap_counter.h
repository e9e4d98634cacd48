// Counts the C heap's calls made by anyone in the process, a loaded module
// included, between a start and a stop, and the largest size one of them
// asked for. heap_counter.cpp replaces the heap's entry points, so it is
// compiled into a test executable itself (not taken from a library, and never
// in a sanitizer build, whose runtime replaces them), and the executable
// exports them (ENABLE_EXPORTS) so that modules bind to them.
// In sanitizer builds heap_counter.cpp counts through the runtime's
// allocation hooks instead; they see only allocations that succeed.
#ifndef VT_TEST_HOST_HEAP_COUNTER_H
#define VT_TEST_HOST_HEAP_COUNTER_H

#include <stddef.h>

namespace vthost {

void heapCountStart();
// The calls since the last start.
long heapCountStop();
// The largest size a single call asked for between the last start and stop
// (0 for none); calloc's is the product of its two arguments.
size_t heapLargestRequest();

}  // namespace vthost

#endif
