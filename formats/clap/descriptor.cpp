// The plug-in's descriptor, from the metadata every format shares: the
// product name of the plain-glue edition, the vendor, its address, the
// release and the description of the effect.
#include "edition.h"
#include "plugin.h"
#include "product.h"

// The plug-in's id for good: hosts file saved projects under it. The macOS
// build reads it from here for the bundle's Info.plist.
#define VT_CLAP_PLUGIN_ID "com.quellmar.vt-example-delay"

namespace {

const char* const features[] = {CLAP_PLUGIN_FEATURE_AUDIO_EFFECT, CLAP_PLUGIN_FEATURE_DELAY,
                                CLAP_PLUGIN_FEATURE_MONO, nullptr};

}  // namespace

const clap_plugin_descriptor clapDescriptor = {
    CLAP_VERSION_INIT,
    VT_CLAP_PLUGIN_ID,
    VT_EDITION_PRODUCT_NAME,
    VT_PRODUCT_VENDOR,
    VT_PRODUCT_URL,
    "",  // manual
    "",  // support
    VT_PRODUCT_VERSION,
    VT_PRODUCT_DESCRIPTION,
    features,
};
