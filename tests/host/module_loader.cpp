/*
 * Takes a bundle folder to an opened module in steps that each need the one before: work out the
 * file path, open it, run the entry if asked, then check that the factory is exported. The
 * constructor stops at the first step that fails, with ok_ still false and the reason in error_. A
 * handle opened before such a failure stays open until the destructor. openEntries_ ties runEntry,
 * runExit and the destructor together, so that an exit already made by a test is not made again.
 */
#include "module_loader.h"

#include <cstdlib>

#include "module_loader_platform.h"

#ifndef VT_BUNDLE_ROOT
#error "VT_BUNDLE_ROOT must name the build tree that holds the bundles"
#endif

namespace vthost {

namespace {

// The bundle folder's own name without ".vst3", ignoring trailing slashes.
std::string moduleName(const std::string& bundleDir) {
    std::string dir = bundleDir;
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    const std::string::size_type slash = dir.find_last_of('/');
    std::string name = slash == std::string::npos ? dir : dir.substr(slash + 1);
    const std::string suffix = ".vst3";
    // The strict comparison keeps a folder called just ".vst3" from ending up with an empty name.
    // "/b/Delay.vst3/" becomes "/b/Delay.vst3", then "Delay.vst3", then "Delay".
    if (name.size() > suffix.size() &&
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
        name.erase(name.size() - suffix.size());
    }
    return name;
}

}  // namespace

std::string moduleFileInBundle(const std::string& bundleDir) {
    std::string dir = bundleDir;
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir + "/" + platform::moduleFileRelative(moduleName(dir));
}

std::string bundleRoot() {
    const char* fromEnv = std::getenv("VT_BUNDLE_ROOT");
    return fromEnv != nullptr && fromEnv[0] != '\0' ? fromEnv : VT_BUNDLE_ROOT;
}

std::string bundlePath(const std::string& name) { return bundleRoot() + "/" + name + ".vst3"; }

LoadedModule::LoadedModule(const std::string& bundleDir, bool runEntry)
    : file_(moduleFileInBundle(bundleDir)) {
    handle_ = platform::openModule(file_, error_);
    if (handle_ == nullptr) return;
    if (runEntry) {
        // Records the attempt, not its success; success shows in openEntries_, which the
        // destructor tests as well.
        constructorEntryRan_ = true;
        // The parameter hides the method of the same name, hence this->.
        if (!this->runEntry()) return;
    }
    if (platform::findSymbol(handle_, "GetPluginFactory") == nullptr) {
        error_ = "GetPluginFactory not exported";
        return;
    }
    ok_ = true;
}

LoadedModule::~LoadedModule() {
    if (constructorEntryRan_ && openEntries_ > 0) runExit();
    // Comes after the exit because the exit function lives in the module's own code. A null handle
    // from a failed open is accepted here.
    platform::closeModule(handle_);
}

void* LoadedModule::symbol(const char* name) const { return platform::findSymbol(handle_, name); }

Steinberg_IPluginFactory3* LoadedModule::factory() const {
    using GetFactoryFn = Steinberg_IPluginFactory* (*)();
    auto getFactory = reinterpret_cast<GetFactoryFn>(symbol("GetPluginFactory"));
    return getFactory != nullptr ? getFactory() : nullptr;
}

bool LoadedModule::runEntry() {
    if (handle_ == nullptr) return false;
    if (!platform::callEntry(handle_, error_)) return false;
    ++openEntries_;
    return true;
}

bool LoadedModule::runExit() {
    if (handle_ == nullptr) return false;
    // The final exit answers false by design, so the count follows every call.
    --openEntries_;
    return platform::callExit(handle_, error_);
}

}  // namespace vthost
