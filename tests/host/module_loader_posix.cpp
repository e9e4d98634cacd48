// Linux and macOS: the module is opened with dlopen, and the host calls the
// entry (with the library handle, which the module ignores) after loading
// and the exit before unloading.
//   Linux  Contents/<processor>-linux/NAME.so, the folder of the processor
//          this host runs on; ModuleEntry and ModuleExit
//   macOS  Contents/MacOS/NAME (one file for every processor); bundleEntry
//          and bundleExit
#include <dlfcn.h>

#include "module_loader_platform.h"
#include "vst3_platform.h"

#if !VT_PLATFORM_POSIX
#error "module_loader_posix.cpp covers Linux and macOS; add the loader of this platform beside it"
#endif

namespace vthost {
namespace platform {

namespace {
using EntryFn = bool (*)(void*);
using ExitFn = bool (*)();
#if VT_PLATFORM_MACOS
const std::string kEntryName = "bundleEntry";
const std::string kExitName = "bundleExit";
#else
const std::string kEntryName = "ModuleEntry";
const std::string kExitName = "ModuleExit";
#endif
}  // namespace

#if VT_PLATFORM_MACOS
std::string moduleFileRelative(const std::string& name) { return "Contents/MacOS/" + name; }
#elif defined(__aarch64__)
std::string moduleFileRelative(const std::string& name) { return "Contents/aarch64-linux/" + name + ".so"; }
#else
std::string moduleFileRelative(const std::string& name) { return "Contents/x86_64-linux/" + name + ".so"; }
#endif

void* openModule(const std::string& file, std::string& error) {
    void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        const char* why = dlerror();
        error = why != nullptr ? why : ("dlopen failed: " + file);
    }
    return module;
}

void* findSymbol(void* module, const char* name) { return module != nullptr ? dlsym(module, name) : nullptr; }

void closeModule(void* module) {
    if (module != nullptr) dlclose(module);
}

bool callEntry(void* module, std::string& error) {
    auto entry = reinterpret_cast<EntryFn>(findSymbol(module, kEntryName.c_str()));
    if (entry == nullptr) {
        error = kEntryName + " not exported";
        return false;
    }
    if (!entry(module)) {
        error = kEntryName + " returned false";
        return false;
    }
    return true;
}

bool callExit(void* module, std::string& error) {
    auto exitFn = reinterpret_cast<ExitFn>(findSymbol(module, kExitName.c_str()));
    if (exitFn == nullptr) {
        error = kExitName + " not exported";
        return false;
    }
    return exitFn();
}

}  // namespace platform
}  // namespace vthost
