/* Who makes the plug-in, what it does, under which license and which
 * release it is: the same in every format and edition. The build reads these
 * definitions to write the descriptor files beside the modules
 * (moduleinfo.json, Info.plist, the LV2 .ttl), so each text exists here
 * only. */
#ifndef VT_PRODUCT_H
#define VT_PRODUCT_H

#define VT_PRODUCT_VENDOR "Quellmar"
#define VT_PRODUCT_URL "https://www.quellmar.com"
#define VT_PRODUCT_EMAIL "support@quellmar.com"
/* What the effect does, in one sentence, for hosts that show a description. */
#define VT_PRODUCT_DESCRIPTION                                                                          \
    "A mono delay line of 0 to 1000 ms, with linear interpolation between samples and no smoothing of " \
    "delay changes."
/* The license (LICENSE at the top of the sources), by its SPDX identifier. */
#define VT_PRODUCT_LICENSE_URL "https://spdx.org/licenses/MIT"
/* Four numbers: major, minor, micro, build. */
#define VT_PRODUCT_VERSION "1.4.0.1"

#endif
