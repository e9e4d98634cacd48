// Loads the built CLAP file the way a host does: open it, find clap_entry,
// call init with the file's path, ask for the plug-in factory; deinit and
// close on destruction. Opening and closing use the VST3 test host's
// platform loader (dlopen, or LoadLibrary with long-path names on Windows).
#ifndef VT_TEST_CLAP_MODULE_H
#define VT_TEST_CLAP_MODULE_H

#include <string>

#include "clap.h"

namespace vtclap {

// <bundleRoot()>/<VT_PLUGIN_BUNDLE>.clap: in the build tree, or where
// VT_BUNDLE_ROOT says.
std::string clapFilePath();

class ClapModule {
  public:
    // Opens the file; with runInit, also calls clap_entry.init once.
    explicit ClapModule(bool runInit = true);
    // The same for the CLAP file (on macOS the bundle folder) at path.
    ClapModule(const std::string& path, bool runInit);
    // Balances every init that succeeded with a deinit, then closes.
    ~ClapModule();
    ClapModule(const ClapModule&) = delete;
    ClapModule& operator=(const ClapModule&) = delete;

    bool ok() const { return entry_ != nullptr && (!wantedInit_ || openInits_ > 0); }
    const std::string& error() const { return error_; }
    const std::string& path() const { return path_; }
    void* handle() const { return handle_; }

    const clap_plugin_entry* entry() const { return entry_; }
    bool init();
    void deinit();
    int openInits() const { return openInits_; }

    // get_factory("clap.plugin-factory"), or null.
    const clap_plugin_factory* factory() const;

  private:
    std::string path_;
    std::string error_;
    void* handle_ = nullptr;
    const clap_plugin_entry* entry_ = nullptr;
    bool wantedInit_ = false;
    int openInits_ = 0;
};

}  // namespace vtclap

#endif
