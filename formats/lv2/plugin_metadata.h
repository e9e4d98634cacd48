// What the LV2 plug-in is called and which ports it has: the two audio ports,
// then one control port per row of the parameter table, in the table's
// order, named by the row's symbol. The build writes the bundle's .ttl files
// from this header, the identity's product.h and the parameter table
// (cmake/lv2_bundle_files.cmake reads them), so the code and the
// descriptions hosts read share one source.
#ifndef VT_LV2_PLUGIN_METADATA_H
#define VT_LV2_PLUGIN_METADATA_H

#include "product.h"

// The project the plug-in belongs to, for hosts that group plug-ins by it.
#define VT_LV2_PROJECT_URI VT_LV2_PLUGIN_URI "#project"

// Port indices, in the order the .ttl lists them; control port i carries row i.
enum lv2PluginPort : unsigned {
    lv2PortInput = 0,
    lv2PortOutput = 1,
    lv2PortFirstControl = 2,
};

// Each audio port's symbol, name and comment (what it carries, as hosts show it).
#define VT_LV2_PORT_INPUT_SYMBOL "in"
#define VT_LV2_PORT_INPUT_NAME "Input"
#define VT_LV2_PORT_INPUT_COMMENT "The mono signal to be delayed."
#define VT_LV2_PORT_OUTPUT_SYMBOL "out"
#define VT_LV2_PORT_OUTPUT_NAME "Output"
#define VT_LV2_PORT_OUTPUT_COMMENT "The input signal, delayed by the set time."

#endif
