// The one block malloc hands out in the freestanding build: the glue lends
// it before the effect host's activation and takes it back after, so that
// the host's allocation lands in memory the glue owns, and no heap exists.
#ifndef VT_WEB_LENT_BLOCK_H
#define VT_WEB_LENT_BLOCK_H

#include <stddef.h>

// Lends `size` bytes at `block` (null: nothing lent) to the next malloc.
void lendBlock(void* block, size_t size);

#endif
