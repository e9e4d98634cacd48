/* The one place where the target platform is chosen. Everything that differs
 * between Windows, macOS and Linux keys off these three macros: the module's
 * entry and exit, the byte order of identifiers, the numbers of the result
 * codes and the call that yields the processor. */
#ifndef VT_VST3_PLATFORM_H
#define VT_VST3_PLATFORM_H

#if defined(_WIN32)
#define VT_PLATFORM_WINDOWS 1
#define VT_PLATFORM_MACOS 0
#define VT_PLATFORM_LINUX 0
#elif defined(__APPLE__)
#define VT_PLATFORM_WINDOWS 0
#define VT_PLATFORM_MACOS 1
#define VT_PLATFORM_LINUX 0
#elif defined(__linux__)
#define VT_PLATFORM_WINDOWS 0
#define VT_PLATFORM_MACOS 0
#define VT_PLATFORM_LINUX 1
#else
#error "unsupported platform: Windows, macOS or Linux only"
#endif

#define VT_PLATFORM_POSIX (VT_PLATFORM_MACOS || VT_PLATFORM_LINUX)

/* 64-bit x86 everywhere, 64-bit ARM on Linux and macOS: little-endian both,
 * with the same record layout (the binding's static assertions check it). */
#if !defined(__x86_64__) && !defined(_M_X64) && !(defined(__aarch64__) && VT_PLATFORM_POSIX)
#error "unsupported processor: x86-64, or ARM64 on Linux and macOS"
#endif
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__
#error "unsupported byte order: little-endian targets only"
#endif

#endif
