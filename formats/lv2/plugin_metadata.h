// What the LV2 plug-in is called and which ports it has. The build writes
// the bundle's .ttl files from this header (cmake/lv2_bundle_files.cmake
// reads its definitions), so the code and the descriptions hosts read share
// one source.
#ifndef VT_LV2_PLUGIN_METADATA_H
#define VT_LV2_PLUGIN_METADATA_H

#include "product.h"

#define VT_LV2_PLUGIN_URI VT_PRODUCT_URL "/plugins/vt_example_delay"
// The project the plug-in belongs to, for hosts that group plug-ins by it.
#define VT_LV2_PROJECT_URI VT_LV2_PLUGIN_URI "#project"

// Port indices, in the order the .ttl lists them.
enum lv2PluginPort : unsigned {
    lv2PortInput = 0,
    lv2PortOutput = 1,
    lv2PortDelay = 2,
};

// Each port's symbol, name and comment (what it carries, as hosts show it).
#define VT_LV2_PORT_INPUT_SYMBOL "in"
#define VT_LV2_PORT_INPUT_NAME "Input"
#define VT_LV2_PORT_INPUT_COMMENT "The mono signal to be delayed."
#define VT_LV2_PORT_OUTPUT_SYMBOL "out"
#define VT_LV2_PORT_OUTPUT_NAME "Output"
#define VT_LV2_PORT_OUTPUT_COMMENT "The input signal, delayed by the set time."
// The control port carries the "Delay" parameter in milliseconds; its name,
// range and default come from the parameter's own definition.
#define VT_LV2_PORT_DELAY_SYMBOL "delay"
#define VT_LV2_PORT_DELAY_COMMENT \
    "The delay time in milliseconds. A time between two samples is interpolated linearly."

#endif
