/* What sets the object-wrapper edition apart from the other: its product
 * name and its two class identifiers. Everything else of the metadata is
 * shared. */
#ifndef VT_EDITION_H
#define VT_EDITION_H

#define VT_EDITION_PRODUCT_NAME "Valtrec non-smoothed delay line example (C++)"
/* The VST3 class identifiers, expanded where the VST3 binding is included. */
#define VT_EDITION_PLUGIN_CID STEINBERG_UID(0xC30DAB00, 0xEA144459, 0x87102069, 0xC7B00729)
#define VT_EDITION_CONTROLLER_CID STEINBERG_UID(0x46E6F910, 0xB4C84487, 0x898A07BA, 0x83DD033B)

#endif
