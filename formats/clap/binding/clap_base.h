/* The project's own C binding of the CLAP plug-in interface, version 1.2:
 * conventions shared by every record (calling convention, identifiers, text
 * capacities) and the version record.
 *
 * Plain C records in natural layout, no packing; every size and offset is
 * pinned with a static assertion and holds on Linux, Windows and macOS on
 * x86-64 alike. The headers compile as C11 and as C++17. */
#ifndef VT_CLAP_BASE_H
#define VT_CLAP_BASE_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
#define VT_CLAP_STATIC_ASSERT(cond, msg) static_assert(cond, msg)
#define VT_CLAP_ALIGNOF(type) alignof(type)
#define VT_CLAP_EXTERN_C_BEGIN extern "C" {
#define VT_CLAP_EXTERN_C_END }
#else
#include <stdbool.h>
#define VT_CLAP_STATIC_ASSERT(cond, msg) _Static_assert(cond, msg)
#define VT_CLAP_ALIGNOF(type) _Alignof(type)
#define VT_CLAP_EXTERN_C_BEGIN
#define VT_CLAP_EXTERN_C_END
#endif

VT_CLAP_EXTERN_C_BEGIN

/* The calling convention of every function pointer: the platform's default C
 * convention (it changes nothing on x86-64, where Windows has one). */
#if defined(_WIN32)
#define CLAP_ABI __cdecl
#else
#define CLAP_ABI
#endif

/* Identifiers of parameters, ports and the like. */
typedef uint32_t clap_id;
#define CLAP_INVALID_ID ((clap_id)0xFFFFFFFFu)

/* Capacities of the fixed text fields, the terminating zero included. Texts
 * are UTF-8. */
enum { CLAP_NAME_SIZE = 256, CLAP_PATH_SIZE = 1024 };

/* The interface version a plug-in or host was written for. */
typedef struct clap_version {
    uint32_t major;
    uint32_t minor;
    uint32_t revision;
} clap_version;

#define CLAP_VERSION_MAJOR 1u
#define CLAP_VERSION_MINOR 2u
#define CLAP_VERSION_REVISION 10u
/* Initialiser of the version this binding describes. */
#define CLAP_VERSION_INIT \
    { CLAP_VERSION_MAJOR, CLAP_VERSION_MINOR, CLAP_VERSION_REVISION }

/* Versions 0.x were pre-releases; every 1.x and later can be talked to. */
static inline bool clap_version_is_compatible(clap_version v) { return v.major >= 1; }

VT_CLAP_STATIC_ASSERT(sizeof(void*) == 8, "64-bit targets only");
VT_CLAP_STATIC_ASSERT(sizeof(bool) == 1, "bool is one byte");
VT_CLAP_STATIC_ASSERT(sizeof(clap_version) == 12, "clap_version size");
VT_CLAP_STATIC_ASSERT(VT_CLAP_ALIGNOF(clap_version) == 4, "clap_version alignment");
VT_CLAP_STATIC_ASSERT(offsetof(clap_version, major) == 0, "clap_version.major");
VT_CLAP_STATIC_ASSERT(offsetof(clap_version, minor) == 4, "clap_version.minor");
VT_CLAP_STATIC_ASSERT(offsetof(clap_version, revision) == 8, "clap_version.revision");

VT_CLAP_EXTERN_C_END

#endif
