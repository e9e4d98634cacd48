/*
 * Construction runs open, symbol lookup and optional init in turn, and stops at the first failure
 * with error_ set. A null entry_ then marks the module unusable, and init, deinit and factory each
 * check it before calling into the binary. openInits_ counts successful inits not yet undone, so
 * the destructor knows how many deinits it owes.
 */
#include "clap_module.h"

#include "module_loader.h"
#include "module_loader_platform.h"
#include "product.h"

namespace vtclap {

namespace {

// The binary to open: the file itself, or on macOS the one inside the
// bundle, named as the bundle is without its extension.
std::string binaryOf(const std::string& path) {
#if defined(__APPLE__)
    const std::string file = path.substr(path.find_last_of('/') + 1);
    // For /x/Foo.clap this gives /x/Foo.clap/Contents/MacOS/Foo.
    return path + "/Contents/MacOS/" + file.substr(0, file.rfind(".clap"));
#else
    return path;
#endif
}

}  // namespace

std::string clapFilePath() { return vthost::bundleRoot() + "/" VT_PLUGIN_BUNDLE ".clap"; }

ClapModule::ClapModule(bool runInit) : ClapModule(clapFilePath(), runInit) {}

ClapModule::ClapModule(const std::string& path, bool runInit) : path_(path), wantedInit_(runInit) {
    handle_ = vthost::platform::openModule(binaryOf(path_), error_);
    if (handle_ == nullptr) return;
    entry_ = static_cast<const clap_plugin_entry*>(vthost::platform::findSymbol(handle_, "clap_entry"));
    if (entry_ == nullptr) {
        error_ = "clap_entry not exported: " + path_;
        return;
    }
    if (runInit && !init()) error_ = "clap_entry.init returned false";
}

ClapModule::~ClapModule() {
    while (openInits_ > 0) deinit();
    vthost::platform::closeModule(handle_);
}

bool ClapModule::init() {
    // A refused init is not counted, so the destructor adds no deinit for it.
    if (entry_ == nullptr || !entry_->init(path_.c_str())) return false;
    openInits_ += 1;
    return true;
}

void ClapModule::deinit() {
    if (entry_ == nullptr) return;
    entry_->deinit();
    if (openInits_ > 0) openInits_ -= 1;
}

const clap_plugin_factory* ClapModule::factory() const {
    if (entry_ == nullptr) return nullptr;
    return static_cast<const clap_plugin_factory*>(entry_->get_factory(CLAP_PLUGIN_FACTORY_ID));
}

}  // namespace vtclap
