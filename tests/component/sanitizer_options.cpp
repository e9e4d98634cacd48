// Some tests activate at rates whose delay memory no heap can provide; the
// request must then fail as the C library's does, returning null, rather
// than stop a sanitizer build.
// The runtimes look these up dynamically, so they must be visible.
#define VT_SANITIZER_HOOK extern "C" __attribute__((visibility("default"), used))
VT_SANITIZER_HOOK const char* __asan_default_options() { return "allocator_may_return_null=1"; }
VT_SANITIZER_HOOK const char* __tsan_default_options() { return "allocator_may_return_null=1"; }
