// Module entry and exit for Linux (ModuleEntry, ModuleExit) and macOS
// (bundleEntry, bundleExit): one implementation behind both pairs of names.
#include "vst3_platform.h"

#if VT_PLATFORM_POSIX

#include <dlfcn.h>

#include "module/export.h"
#include "module/paths.h"
#include "module/state.h"

// The final exit answers false after freeing the folders; every other true.
static bool vstExit(void) { return !moduleExitCount(); }

static bool vstEntry(void) {
    if (refs != 0) {
        refs += 1;
        return true;
    }
    // The loaded file that holds vstExit is this module's own file.
    Dl_info info;
    if (!dladdr(reinterpret_cast<void*>(&vstExit), &info) || !info.dli_fname) return false;
    if (!posixModuleFolders(info.dli_fname, &bindir, &datadir)) return false;
    refs = 1;
    return true;
}

// macOS hosts call bundleEntry and bundleExit, Linux hosts ModuleEntry and
// ModuleExit. VT_POSIX_ENTRY_NAMES_MACOS gives a Linux build the macOS names,
// so that the same code can be loaded and tested under them here.
#if VT_PLATFORM_MACOS || defined(VT_POSIX_ENTRY_NAMES_MACOS)
#define VT_POSIX_ENTRY_MACOS_NAMES 1
#else
#define VT_POSIX_ENTRY_MACOS_NAMES 0
#endif

extern "C" {
#if VT_POSIX_ENTRY_MACOS_NAMES
VT_EXPORT bool bundleEntry(void* /* bundle, unused */) { return vstEntry(); }
VT_EXPORT bool bundleExit(void) { return vstExit(); }
#else
VT_EXPORT bool ModuleEntry(void* /* library handle, unused */) { return vstEntry(); }
VT_EXPORT bool ModuleExit(void) { return vstExit(); }
#endif
}

#endif
