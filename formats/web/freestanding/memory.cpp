// The memory functions of freestanding/string.h. Built with bulk memory
// enabled, each builtin becomes one memory.copy or memory.fill instruction
// (never a call back into these functions); the compiler also calls them
// for copies and fills of its own.
#include <string.h>

extern "C" {

void* memcpy(void* __restrict to, const void* __restrict from, size_t n) {
    return __builtin_memcpy(to, from, n);
}

void* memmove(void* to, const void* from, size_t n) { return __builtin_memmove(to, from, n); }

void* memset(void* to, int byte, size_t n) { return __builtin_memset(to, byte, n); }
}
