/* What sets the plain-glue edition apart from the other: its product name
 * and its two class identifiers. Everything else of the metadata is shared. */
#ifndef VT_EDITION_H
#define VT_EDITION_H

#define VT_EDITION_PRODUCT_NAME "Valtrec non-smoothed delay line example"
/* The VST3 class identifiers, expanded where the VST3 binding is included. */
#define VT_EDITION_PLUGIN_CID STEINBERG_UID(0x2656CC61, 0xB746463D, 0x8FF7DFA4, 0x1AA4D426)
#define VT_EDITION_CONTROLLER_CID STEINBERG_UID(0x64FB08DB, 0x42E64A6A, 0xAE3FE30A, 0x55363BB6)

#endif
