/* Who makes the plug-in and which release it is: the same in every format
 * and edition. The build reads these definitions to write the descriptor
 * files beside the modules (moduleinfo.json, Info.plist, the LV2 .ttl), so
 * each text exists here only. */
#ifndef VT_PRODUCT_H
#define VT_PRODUCT_H

#define VT_PRODUCT_VENDOR "Quellmar"
#define VT_PRODUCT_URL "https://www.quellmar.com"
#define VT_PRODUCT_EMAIL "support@quellmar.com"
/* Four numbers: major, minor, micro, build. */
#define VT_PRODUCT_VERSION "1.4.0.1"

#endif
