// Module entry and exit for Windows: DllMain on process attach and detach.
#include "vst3_platform.h"

#if VT_PLATFORM_WINDOWS

#include <stdlib.h>
#include <windows.h>

#include "module/paths.h"
#include "module/state.h"

// Adapts the Windows call to the callback growingModuleName takes. The result is the copied
// length, 0 on failure, or the full size when the path was cut.
static uint32_t fillModuleName(void* module, char* buffer, uint32_t size) {
    return GetModuleFileNameA(static_cast<HMODULE>(module), buffer, size);
}

static BOOL moduleAttach(void) {
    if (refs != 0) {
        refs += 1;
        return TRUE;
    }
    // The module that holds bindir is this module.
    HMODULE module = nullptr;
    // The address flag makes the second argument an address inside the module, not a name; the
    // other flag keeps the module from holding a reference to itself.
    if (!GetModuleHandleExA(
            GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
            reinterpret_cast<LPCSTR>(&bindir), &module))
        return FALSE;
    char* name = growingModuleName(fillModuleName, module);
    if (!name) return FALSE;
    bool ok = moduleFolders(name, '\\', &bindir, &datadir);
    free(name);
    if (!ok) return FALSE;
    // Counted only once both folders are set, so a failed attach leaves refs at 0.
    refs = 1;
    return TRUE;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) return moduleAttach();
    if (reason == DLL_PROCESS_DETACH) moduleExitCount();
    return TRUE;
}

#endif
