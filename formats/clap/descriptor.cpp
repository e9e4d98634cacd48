// The plug-in's descriptor, from the identity every format shares: its id,
// the product name, the vendor, its address, the release, the description
// of the effect and its features.
#include "plugin.h"
#include "product.h"

namespace {

// Where hosts file the plug-in, as plugin.json's categories.clap lists them.
const char* const features[] = {VT_CLAP_FEATURES, nullptr};

}  // namespace

const clap_plugin_descriptor clapDescriptor = {
    CLAP_VERSION_INIT,
    VT_CLAP_PLUGIN_ID,
    VT_PRODUCT_NAME,
    VT_PRODUCT_VENDOR,
    VT_PRODUCT_URL,
    "",  // manual
    "",  // support
    VT_PRODUCT_VERSION,
    VT_PRODUCT_DESCRIPTION,
    features,
};
