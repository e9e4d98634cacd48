// The memory functions of freestanding/string.h and stdlib.h. Built with bulk
// memory enabled, each builtin becomes one memory.copy or memory.fill
// instruction (never a call back into these functions); the compiler also
// calls them for copies and fills of its own.
#include <stdlib.h>
#include <string.h>

#include "lent_block.h"

namespace {
void* lent = nullptr;
size_t lentSize = 0;
bool taken = false;
}  // namespace

void lendBlock(void* block, size_t size) {
    lent = block;
    lentSize = block ? size : 0;
    taken = false;
}

extern "C" {

void* memcpy(void* __restrict to, const void* __restrict from, size_t n) {
    return __builtin_memcpy(to, from, n);
}

void* memmove(void* to, const void* from, size_t n) { return __builtin_memmove(to, from, n); }

void* memset(void* to, int byte, size_t n) { return __builtin_memset(to, byte, n); }

void* malloc(size_t size) {
    if (!lent || taken || size > lentSize) return nullptr;
    taken = true;
    return lent;
}

void free(void* block) {
    if (block && block == lent) taken = false;
}
}
