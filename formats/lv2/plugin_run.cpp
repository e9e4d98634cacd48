// The audio thread's side: port connections and one block per run call.
// Nothing here allocates, locks or calls the system.
#include "denormal_flush.h"
#include "parameter_table.h"
#include "plugin_instance.h"
#include "plugin_metadata.h"

namespace {

void writeSilence(float* out, uint32_t n) {
    for (uint32_t i = 0; i < n; ++i) out[i] = 0.0f;
}

// The row's plain value for a value of its control port. A switch's port is
// lv2:toggled, which LV2 reads as on above 0 and off at 0 or below (a NaN:
// off); the bypass row's port is lv2:enabled, on while the plug-in
// processes, so the row is its inverse. Every other value goes through the
// table's rule for host values (clamped, discrete rows snapped).
double rowValueOfPort(const parameterDef& row, float port) {
    if (row.type != parameterType::boolean) return parameterPlainFromHostValue(row, port);
    const bool on = port > 0.0f;
    return (row.flags & parameterIsBypass) ? (on ? 0.0 : 1.0) : (on ? 1.0 : 0.0);
}

}  // namespace

extern "C" {

// Indices the plug-in does not have are ignored.
void lv2PluginConnectPort(LV2_Handle handle, uint32_t port, void* data) {
    auto* instance = static_cast<lv2PluginInstance*>(handle);
    if (port - lv2PortInput < uint32_t{pluginChannels}) {
        instance->inputs[port - lv2PortInput] = static_cast<const float*>(data);
    } else if (port - lv2PortOutput < uint32_t{pluginChannels}) {
        instance->outputs[port - lv2PortOutput] = static_cast<float*>(data);
    } else if (port - lv2PortFirstControl < uint32_t{dataParameterCount}) {
        instance->controls[port - lv2PortFirstControl] = static_cast<float*>(data);
    }
}

// The control inputs are read once, before the block, and apply to the whole
// block with no ramp, as a parameter change at the block's start does in the
// VST3 edition; the control outputs (read-only rows) are written after it.
// Inputs and outputs may be the same buffers. A port the host left
// unconnected is not touched: without a control its parameter stays as it
// was; the effect runs only with every audio port connected, and otherwise
// writes silence to the outputs that are (the effect does not move).
void lv2PluginRun(LV2_Handle handle, uint32_t sampleCount) {
    auto* instance = static_cast<lv2PluginInstance*>(handle);
    const denormalFlushScope flush;
    for (int row = 0; row < dataParameterCount; ++row) {
        if (!instance->controls[row] || !parameterIsWritable(dataParameters[row])) continue;
        effectHostSetParameter(&instance->engine, row,
                               static_cast<float>(rowValueOfPort(dataParameters[row], *instance->controls[row])));
    }
    bool connected = true;
    for (int c = 0; c < pluginChannels; ++c) connected = connected && instance->inputs[c] && instance->outputs[c];
    if (connected) {
        effectHostRun(&instance->engine, instance->inputs, instance->outputs, pluginChannels, sampleCount);
    } else {
        for (float* out : instance->outputs)
            if (out) writeSilence(out, sampleCount);
    }
    for (int row = 0; row < dataParameterCount; ++row) {
        if (instance->controls[row] && !parameterIsWritable(dataParameters[row]))
            *instance->controls[row] = effectHostOutputParameter(&instance->engine, row);
    }
}

}  // extern "C"
