// Linux: the module is NAME.so under Contents/x86_64-linux, opened with
// dlopen; the host calls ModuleEntry(handle) after loading and ModuleExit()
// before unloading.
#include <dlfcn.h>

#include "module_loader_platform.h"
#include "vst3_platform.h"

#if !VT_PLATFORM_LINUX
#error "module_loader_posix.cpp covers Linux; add the loader of this platform beside it"
#endif

namespace vthost {
namespace platform {

namespace {
using EntryFn = bool (*)(void*);
using ExitFn = bool (*)();
}  // namespace

std::string moduleFileRelative(const std::string& name) { return "Contents/x86_64-linux/" + name + ".so"; }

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
    auto entry = reinterpret_cast<EntryFn>(findSymbol(module, "ModuleEntry"));
    if (entry == nullptr) {
        error = "ModuleEntry not exported";
        return false;
    }
    if (!entry(module)) {
        error = "ModuleEntry returned false";
        return false;
    }
    return true;
}

bool callExit(void* module, std::string& error) {
    auto exitFn = reinterpret_cast<ExitFn>(findSymbol(module, "ModuleExit"));
    if (exitFn == nullptr) {
        error = "ModuleExit not exported";
        return false;
    }
    return exitFn();
}

}  // namespace platform
}  // namespace vthost
