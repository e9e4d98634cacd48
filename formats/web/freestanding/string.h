// The few string.h functions the engine calls, for the freestanding
// WebAssembly build, which links no C library. memory.cpp defines them.
#ifndef VT_WEB_FREESTANDING_STRING_H
#define VT_WEB_FREESTANDING_STRING_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

void* memcpy(void* __restrict to, const void* __restrict from, size_t n);
void* memmove(void* to, const void* from, size_t n);
void* memset(void* to, int byte, size_t n);

#ifdef __cplusplus
}
#endif

#endif
