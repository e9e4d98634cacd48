// Where the kinds test build's modules lie and the names hosts find them
// by: the VST3 bundle beside the shipped bundles, the CLAP file and the LV2
// bundle in their own folder below the bundle root, apart from the shipped.
#ifndef VT_TEST_KINDS_MODULES_H
#define VT_TEST_KINDS_MODULES_H

#include <string>

#include "module_loader.h"

namespace vtkinds {

constexpr const char* kVst3Bundle = VT_KINDS_VST3_BUNDLE;
constexpr const char* kClapId = VT_KINDS_CLAP_ID;
constexpr const char* kLv2Uri = VT_KINDS_LV2_URI;

inline std::string kindsFolder() { return vthost::bundleRoot() + "/" VT_KINDS_FOLDER; }
inline std::string clapFile() { return kindsFolder() + "/" VT_KINDS_BUNDLE ".clap"; }
inline std::string lv2Bundle() { return kindsFolder() + "/" VT_KINDS_BUNDLE ".lv2"; }

}  // namespace vtkinds

#endif
