// Linux (glibc): each replacement counts the call and forwards it to the C
// library's own entry point. In a sanitizer build (VT_SANITIZED) the runtime
// owns the entry points; its allocation hooks are counted instead.
#include "heap_counter.h"

#include <malloc.h>
#include <stdint.h>
#include <stdlib.h>

#include <atomic>

namespace {
std::atomic<bool> counting{false};
std::atomic<long> heapCalls{0};
std::atomic<size_t> largest{0};
void count(size_t size = 0) {
    if (!counting.load(std::memory_order_relaxed)) return;
    heapCalls.fetch_add(1, std::memory_order_relaxed);
    size_t seen = largest.load(std::memory_order_relaxed);
    while (size > seen && !largest.compare_exchange_weak(seen, size, std::memory_order_relaxed)) {
    }
}
}  // namespace

#ifndef VT_SANITIZED
namespace {
// calloc's size, saturated rather than wrapped.
size_t product(size_t n, size_t size) { return size != 0 && n > SIZE_MAX / size ? SIZE_MAX : n * size; }
}  // namespace

extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void __libc_free(void*);
}

// The replacements stay visible to the loaded module whatever the build's
// default visibility (clang applies it to them, GCC keeps the C library's).
#pragma GCC visibility push(default)
extern "C" {
void* malloc(size_t n) {
    count(n);
    return __libc_malloc(n);
}
void* calloc(size_t n, size_t size) {
    count(product(n, size));
    return __libc_calloc(n, size);
}
void* realloc(void* p, size_t n) {
    count(n);
    return __libc_realloc(p, n);
}
void free(void* p) {
    count();
    __libc_free(p);
}
void* aligned_alloc(size_t alignment, size_t n) {
    count(n);
    return __libc_memalign(alignment, n);
}
void* memalign(size_t alignment, size_t n) {
    count(n);
    return __libc_memalign(alignment, n);
}
int posix_memalign(void** out, size_t alignment, size_t n) {
    count(n);
    void* p = __libc_memalign(alignment, n);
    if (!p) return 12;  // ENOMEM
    *out = p;
    return 0;
}
}
#pragma GCC visibility pop

#else

extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, size_t),
                                                         void (*onFree)(const volatile void*));

namespace {
void onMalloc(const volatile void*, size_t n) { count(n); }
void onFree(const volatile void*) { count(); }
// Installed before main, once for the whole run.
const bool hooked = __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree) != 0;
}  // namespace

#endif

namespace vthost {

void heapCountStart() {
    heapCalls = 0;
    largest = 0;
    counting = true;
}

long heapCountStop() {
    counting = false;
    return heapCalls.load();
}

size_t heapLargestRequest() { return largest.load(); }

}  // namespace vthost
