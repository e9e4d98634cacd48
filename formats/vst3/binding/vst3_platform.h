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
#error "unsupported platform: Windows, macOS or Linux on x86-64 only"
#endif

#if !defined(__x86_64__) && !defined(_M_X64)
#error "unsupported processor: x86-64 only"
#endif

#define VT_PLATFORM_POSIX (VT_PLATFORM_MACOS || VT_PLATFORM_LINUX)

#endif
