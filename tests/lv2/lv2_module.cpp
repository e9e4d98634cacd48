/*
 * Builds the bundle's paths, opens the module and finds its entry symbol, then makes and cleans up
 * instances through a descriptor. A failed open or lookup leaves the entry null, with a text in
 * error_. Instances run the module's code, so they must end before the Lv2Module that opened it.
 */
#include "lv2_module.h"

#include "module_loader.h"
#include "module_loader_platform.h"

namespace vtlv2 {

namespace {

#if defined(_WIN32)
constexpr const char* kModuleSuffix = ".dll";
#elif defined(__APPLE__)
constexpr const char* kModuleSuffix = ".dylib";
#else
constexpr const char* kModuleSuffix = ".so";
#endif

// A host passes no features to a plug-in that requires none: a list holding
// only its terminating null.
const LV2_Feature* const kNoFeatures[] = {nullptr};

}  // namespace

std::string bundleDir() { return vthost::bundleRoot() + "/" VT_PLUGIN_BUNDLE ".lv2/"; }

std::string moduleFile() { return bundleDir() + VT_PLUGIN_BUNDLE + kModuleSuffix; }

Lv2Module::Lv2Module() {
    handle_ = vthost::platform::openModule(moduleFile(), error_);
    if (!handle_) return;
    entry_ =
        reinterpret_cast<LV2_Descriptor_Function>(vthost::platform::findSymbol(handle_, "lv2_descriptor"));
    if (!entry_) error_ = "lv2_descriptor not exported by " + moduleFile();
}

Lv2Module::~Lv2Module() { vthost::platform::closeModule(handle_); }

Instance::Instance(const LV2_Descriptor* d, double sampleRate)
    : descriptor(d), handle(d->instantiate(d, sampleRate, bundleDir().c_str(), kNoFeatures)) {}

Instance::~Instance() {
    // The handle is null when instantiate refused, and then there is nothing to clean up.
    if (handle) descriptor->cleanup(handle);
}

}  // namespace vtlv2
