// malloc and free for the freestanding WebAssembly build, which has no heap:
// the glue lends one block for the one allocation the effect host makes
// when it activates (lent_block.h). memory.cpp defines them.
#ifndef VT_WEB_FREESTANDING_STDLIB_H
#define VT_WEB_FREESTANDING_STDLIB_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

// The lent block when one of at least `size` bytes is lent and not taken;
// otherwise null, as a heap that is out of memory answers.
void* malloc(size_t size);
// Gives the lent block back; the memory stays the glue's.
void free(void* block);

#ifdef __cplusplus
}
#endif

#endif
