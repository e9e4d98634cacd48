// What the LV2 plug-in is called and which ports it has: one audio input per
// channel, then one audio output per channel, then one control port per row
// of the parameter table, in the table's order, named by the row's symbol.
// The build writes the bundle's .ttl files from this header, the identity's
// product.h and the parameter table (cmake/lv2_bundle_files.cmake reads
// them), so the code and the descriptions hosts read share one source.
#ifndef VT_LV2_PLUGIN_METADATA_H
#define VT_LV2_PLUGIN_METADATA_H

#include "plugin_channels.h"
#include "product.h"

// The project the plug-in belongs to, for hosts that group plug-ins by it.
#define VT_LV2_PROJECT_URI VT_LV2_PLUGIN_URI "#project"

// Port indices, in the order the .ttl lists them: input channel c is port
// lv2PortInput + c, output channel c lv2PortOutput + c, and control port i
// carries row i. The .ttl writer lays the ports out from lv2PortInput the
// same way.
enum lv2PluginPort : unsigned {
    lv2PortInput = 0,
    lv2PortOutput = lv2PortInput + pluginChannels,
    lv2PortFirstControl = lv2PortOutput + pluginChannels,
};

// Each audio port's symbol, name and comment (what it carries, as hosts show
// it). Mono: these as they are. Stereo: the symbol and name with the
// channel's after them (in_l, "Input L"), the channel's comment, and the
// ports of each direction in a stereo port group whose symbol and name are
// the port's (the group's URI: the plug-in's, "#" and the symbol).
#define VT_LV2_PORT_INPUT_SYMBOL "in"
#define VT_LV2_PORT_INPUT_NAME "Input"
#define VT_LV2_PORT_INPUT_COMMENT "The mono signal to be delayed."
#define VT_LV2_PORT_OUTPUT_SYMBOL "out"
#define VT_LV2_PORT_OUTPUT_NAME "Output"
#define VT_LV2_PORT_OUTPUT_COMMENT "The input signal, delayed by the set time."
#define VT_LV2_CHANNEL_LEFT_SYMBOL "_l"
#define VT_LV2_CHANNEL_LEFT_NAME " L"
#define VT_LV2_CHANNEL_RIGHT_SYMBOL "_r"
#define VT_LV2_CHANNEL_RIGHT_NAME " R"
#define VT_LV2_PORT_INPUT_LEFT_COMMENT "The left channel of the input."
#define VT_LV2_PORT_INPUT_RIGHT_COMMENT "The right channel of the input."
#define VT_LV2_PORT_OUTPUT_LEFT_COMMENT "The left channel of the output."
#define VT_LV2_PORT_OUTPUT_RIGHT_COMMENT "The right channel of the output."

// The bypass row's port, as LV2 designates it (lv2:enabled): its value is the
// row's inverted, 1 while the plug-in processes, so it has a name and a
// comment of its own; its symbol is the row's.
#define VT_LV2_PORT_ENABLED_NAME "Enabled"
#define VT_LV2_PORT_ENABLED_COMMENT "On, the plug-in processes its input. Off, its output is its input."

#endif
