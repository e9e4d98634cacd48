// Windows: the module is a DLL named NAME.vst3 under Contents/x86_64-win,
// opened with LoadLibrary. Its entry and exit are DllMain's process attach
// and detach, which the Windows loader runs inside LoadLibrary and
// FreeLibrary; a host calls nothing else, so the explicit entry and exit
// calls have nothing to do.
#include <windows.h>

#include "module_loader_platform.h"
#include "vst3_platform.h"

#if !VT_PLATFORM_WINDOWS
#error "module_loader_windows.cpp covers Windows only"
#endif

namespace vthost {
namespace platform {

namespace {

std::string lastErrorText(const char* what, const std::string& file) {
    return std::string(what) + " failed (error " + std::to_string(GetLastError()) + "): " + file;
}

// Names of any length: an absolute path is given to the loader in the
// extended form \\?\C:\..., with backslashes, which lifts the 260-character
// limit of plain names. A name already in that form is taken as it stands.
std::wstring loaderName(const std::string& file) {
    std::wstring wide(file.begin(), file.end());  // the build tree's paths are ASCII
    if (wide.rfind(L"\\\\?\\", 0) == 0) return wide;
    DWORD n = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (n == 0) return wide;
    std::wstring full(n, L'\0');
    n = GetFullPathNameW(wide.c_str(), n, &full[0], nullptr);
    full.resize(n);
    if (full.size() < 3 || full[1] != L':') return full;  // not a drive path: leave it
    return L"\\\\?\\" + full;
}

}  // namespace

std::string moduleFileRelative(const std::string& name) { return "Contents/x86_64-win/" + name + ".vst3"; }

void* openModule(const std::string& file, std::string& error) {
    HMODULE module = LoadLibraryW(loaderName(file).c_str());
    if (module == nullptr) error = lastErrorText("LoadLibrary", file);
    return reinterpret_cast<void*>(module);
}

void* findSymbol(void* module, const char* name) {
    if (module == nullptr) return nullptr;
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name));
}

void closeModule(void* module) {
    if (module != nullptr) FreeLibrary(static_cast<HMODULE>(module));
}

// DllMain's attach already ran and succeeded, or LoadLibrary would have failed.
bool callEntry(void*, std::string&) { return true; }

// DllMain's detach runs in FreeLibrary and always succeeds.
bool callExit(void*, std::string&) { return true; }

}  // namespace platform
}  // namespace vthost
