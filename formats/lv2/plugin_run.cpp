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

}  // namespace

extern "C" {

// Indices the plug-in does not have are ignored.
void lv2PluginConnectPort(LV2_Handle handle, uint32_t port, void* data) {
    auto* instance = static_cast<lv2PluginInstance*>(handle);
    if (port == lv2PortInput) {
        instance->input = static_cast<const float*>(data);
    } else if (port == lv2PortOutput) {
        instance->output = static_cast<float*>(data);
    } else if (port >= lv2PortFirstControl && port - lv2PortFirstControl < uint32_t{dataParameterCount}) {
        instance->controls[port - lv2PortFirstControl] = static_cast<const float*>(data);
    }
}

// The control ports are read once, before the block, and apply to the whole
// block with no ramp, as a parameter change at the block's start does in the
// VST3 edition. Input and output may be the same buffer. A port the host left
// unconnected is not touched: without a control its parameter stays as it
// was, without the input the output is silence, without the output nothing
// is written (and the delay line does not move).
void lv2PluginRun(LV2_Handle handle, uint32_t sampleCount) {
    auto* instance = static_cast<lv2PluginInstance*>(handle);
    const denormalFlushScope flush;
    for (int row = 0; row < dataParameterCount; ++row) {
        if (!instance->controls[row]) continue;
        effectHostSetParameter(
            &instance->engine, row,
            static_cast<float>(parameterPlainFromHostValue(dataParameters[row], *instance->controls[row])));
    }
    if (instance->output) {
        if (instance->input)
            effectHostRun(&instance->engine, &instance->input, &instance->output, 1, sampleCount);
        else
            writeSilence(instance->output, sampleCount);
    }
}

}  // extern "C"
