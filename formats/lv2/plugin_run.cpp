// The audio thread's side: port connections and one block per run call.
// Nothing here allocates, locks or calls the system.
#include "denormal_flush.h"
#include "delay_parameter.h"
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
    switch (port) {
        case lv2PortInput:
            instance->input = static_cast<const float*>(data);
            break;
        case lv2PortOutput:
            instance->output = static_cast<float*>(data);
            break;
        case lv2PortDelay:
            instance->delay = static_cast<const float*>(data);
            break;
        default:
            break;
    }
}

// The control port is read once, before the block, and applies to the whole
// block with no ramp, as a parameter change at the block's start does in the
// VST3 edition. Input and output may be the same buffer. A port the host left
// unconnected is not touched: without the control the delay stays as it
// was, without the input the output is silence, without the output nothing
// is written (and the delay line does not move).
void lv2PluginRun(LV2_Handle handle, uint32_t sampleCount) {
    auto* instance = static_cast<lv2PluginInstance*>(handle);
    const unsigned int entryBits = denormalFlushBegin();
    if (instance->delay)
        delayEffectSetParameter(&instance->effect, delayEffectParamDelay,
                                static_cast<float>(delayPlainFromHostValue(*instance->delay)));
    if (instance->output) {
        if (instance->input) {
            const float* const in[1] = {instance->input};
            float* const out[1] = {instance->output};
            delayEffectProcess(&instance->effect, in, out, sampleCount);
        } else {
            writeSilence(instance->output, sampleCount);
        }
    }
    denormalFlushEnd(entryBits);
}

}  // extern "C"
