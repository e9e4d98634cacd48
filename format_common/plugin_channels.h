// The audio channels the plug-in takes in and gives out, the same number
// each way, as plugin.json chooses them ("channels"): every format builds its
// buses and ports from this, and the effect core is given this many.
#ifndef VT_PLUGIN_CHANNELS_H
#define VT_PLUGIN_CHANNELS_H

#include "product.h"

constexpr int pluginChannels = VT_PLUGIN_CHANNELS;
static_assert(pluginChannels == 1 || pluginChannels == 2, "plugin.json: channels is 1 (mono) or 2 (stereo)");

#endif
