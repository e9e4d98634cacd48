// The plug-in's descriptor, from the identity every format shares: its id,
// the product name, the vendor, its address, the release and the
// description of the effect.
#include "plugin.h"
#include "product.h"

namespace {

const char* const features[] = {CLAP_PLUGIN_FEATURE_AUDIO_EFFECT, CLAP_PLUGIN_FEATURE_DELAY,
                                CLAP_PLUGIN_FEATURE_MONO, nullptr};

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
