// Loads a built module from its bundle the way a host does: open the module
// file, run the platform entry, fetch the factory; run the exit and close on
// destruction.
#ifndef VT_TEST_HOST_MODULE_LOADER_H
#define VT_TEST_HOST_MODULE_LOADER_H

#include <string>

#include "vst3.h"

namespace vthost {

// The module file inside a bundle folder NAME.vst3, for this platform
// (Linux: <bundle>/Contents/x86_64-linux/NAME.so).
std::string moduleFileInBundle(const std::string& bundleDir);

// The folder holding the bundles: the environment variable VT_BUNDLE_ROOT if
// set and not empty, else the build tree the tests were compiled for.
std::string bundleRoot();

// <bundleRoot()>/<name>.vst3.
std::string bundlePath(const std::string& name);

class LoadedModule {
  public:
    // Opens the module file of the bundle; with runEntry, also calls the
    // platform entry once. ok() tells whether all of that succeeded.
    explicit LoadedModule(const std::string& bundleDir, bool runEntry = true);
    // Calls the exit once if the constructor's entry succeeded and explicit
    // runExit calls have not already balanced every entry, then closes.
    ~LoadedModule();
    LoadedModule(const LoadedModule&) = delete;
    LoadedModule& operator=(const LoadedModule&) = delete;

    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }
    const std::string& moduleFile() const { return file_; }

    // An exported symbol of the module, or null.
    void* symbol(const char* name) const;
    // GetPluginFactory's result, or null when the module is not loaded or
    // does not export it. Calls GetPluginFactory on every use.
    Steinberg_IPluginFactory3* factory() const;

    // Calls the platform entry (Linux: ModuleEntry(handle)) once more; false
    // if it is missing or reports failure.
    bool runEntry();
    // Calls the platform exit (Linux: ModuleExit()) once more and returns its
    // answer, which is false for the exit that balances the first entry.
    bool runExit();
    // Entries that succeeded minus exits made, as seen from here.
    int openEntries() const { return openEntries_; }

  private:
    std::string file_;
    std::string error_;
    void* handle_ = nullptr;
    bool ok_ = false;
    bool constructorEntryRan_ = false;
    int openEntries_ = 0;
};

}  // namespace vthost

#endif
