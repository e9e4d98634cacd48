// The few platform calls the loader needs; one implementation file per
// platform family (module_loader_posix.cpp for Linux and macOS, module_loader_windows.cpp
// for Windows).
#ifndef VT_TEST_HOST_MODULE_LOADER_PLATFORM_H
#define VT_TEST_HOST_MODULE_LOADER_PLATFORM_H

#include <string>

namespace vthost {
namespace platform {

// Path of the module file relative to the bundle folder, for module NAME.
std::string moduleFileRelative(const std::string& name);

// Opens a module file with all symbols bound now and kept local to it;
// null and a message in error on failure.
void* openModule(const std::string& file, std::string& error);
void* findSymbol(void* module, const char* name);
void closeModule(void* module);

// The platform entry a host calls right after loading: false and a message
// in error if missing or reporting failure.
bool callEntry(void* module, std::string& error);
// The platform exit a host calls before unloading: its answer, or false and
// a message in error if missing.
bool callExit(void* module, std::string& error);

}  // namespace platform
}  // namespace vthost

#endif
