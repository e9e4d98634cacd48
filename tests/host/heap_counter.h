// Counts the C heap's calls made by anyone in the process, a loaded module
// included, between a start and a stop. Its source replaces the heap's entry
// points, so it is compiled into a test executable itself (not taken from a
// library, and never in a sanitizer build, whose runtime replaces them), and
// the executable exports them (ENABLE_EXPORTS) so that modules bind to them.
#ifndef VT_TEST_HOST_HEAP_COUNTER_H
#define VT_TEST_HOST_HEAP_COUNTER_H

namespace vthost {

void heapCountStart();
// The calls since the last start.
long heapCountStop();

}  // namespace vthost

#endif
