// The processing call: denormal flushing around the whole call, the two
// parameter passes, and between them either the effect on the host's first
// input and output channels (as many as the plug-in has, plugin_channels.h)
// or silence; then the values of the read-only rows, for the host to show.
//
// The host's buffers are outside input. Only the first channels of each
// direction are the arrangement's; every further output channel gets zeros.
// A missing bus array, pointer table or channel buffer, or a first bus with
// fewer channels than the plug-in's, is never read and keeps the effect from
// running; negative counts count as none.
#include <string.h>

#include "component/component.h"
#include "component/host_param_points.h"
#include "denormal_flush.h"
#include "plugin_channels.h"

namespace {

// The first bus that has any channel, or null when there is none.
const Steinberg_Vst_AudioBusBuffers* firstBus(const Steinberg_Vst_AudioBusBuffers* buses,
                                              Steinberg_int32 busCount) {
    if (!buses) return nullptr;
    for (Steinberg_int32 b = 0; b < busCount; ++b)
        if (buses[b].numChannels >= 1) return &buses[b];
    return nullptr;
}

// Channel c of a bus, or null when the bus has no pointer table.
float* busChannel(const Steinberg_Vst_AudioBusBuffers& bus, Steinberg_int32 c) {
    return bus.channelBuffers32 ? bus.channelBuffers32[c] : nullptr;
}

// The plug-in's channels of a bus into channels[0..pluginChannels); false
// when the bus is missing, holds fewer channels or lacks one of their buffers.
bool pluginChannelsOf(const Steinberg_Vst_AudioBusBuffers* bus, float** channels) {
    if (!bus || bus->numChannels < pluginChannels) return false;
    for (int c = 0; c < pluginChannels; ++c) {
        channels[c] = busChannel(*bus, c);
        if (!channels[c]) return false;
    }
    return true;
}

// Silence flag bits of a bus's first count channels (there are 64 bits).
Steinberg_uint64 channelBits(Steinberg_int32 count) {
    return count >= 64 ? ~Steinberg_uint64(0) : (Steinberg_uint64(1) << count) - 1;
}

// Runs the effect on the first input and first output channels; false (and
// nothing read or written) when either side lacks them. The pointers are
// gathered afresh, so none survives from an earlier call.
bool processEffect(pluginInstance* instance, const Steinberg_Vst_ProcessData* data, uint64_t samples) {
    float* in[pluginChannels];
    float* out[pluginChannels];
    if (!pluginChannelsOf(firstBus(data->inputs, data->numInputs), in) ||
        !pluginChannelsOf(firstBus(data->outputs, data->numOutputs), out))
        return false;
    effectHostRun(&instance->engine, in, out, pluginChannels, samples);
    return true;
}

// The usual arrangement, one bus each way with the plug-in's channels, all
// buffers there: the effect runs on them and there is nothing to zero, as on
// the general path, without its walks over buses and channels. False, with
// nothing done, for every other arrangement.
bool processFitting(pluginInstance* instance, const Steinberg_Vst_ProcessData* data, uint64_t samples) {
    if (data->numInputs != 1 || data->numOutputs != 1 || !data->inputs || !data->outputs) return false;
    const Steinberg_Vst_AudioBusBuffers& in = data->inputs[0];
    Steinberg_Vst_AudioBusBuffers& out = data->outputs[0];
    if (in.numChannels != pluginChannels || out.numChannels != pluginChannels || !in.channelBuffers32 ||
        !out.channelBuffers32)
        return false;
    float* x[pluginChannels];
    float* y[pluginChannels];
    for (int c = 0; c < pluginChannels; ++c) {
        x[c] = in.channelBuffers32[c];
        y[c] = out.channelBuffers32[c];
        if (!x[c] || !y[c]) return false;
    }
    effectHostRun(&instance->engine, x, y, pluginChannels, samples);
    out.silenceFlags &= ~channelBits(pluginChannels);
    return true;
}

// Zeros every output channel that has a buffer, except the first bus's
// first channels when they carry the effect's output. The silence flags follow: with the effect's
// output the bus's channels are marked as sounding, otherwise the channels
// written are marked silent.
void writeSilence(const Steinberg_Vst_ProcessData* data, uint64_t samples, bool effectRan) {
    if (!data->outputs) return;
    bool skipFirst = effectRan;
    for (Steinberg_int32 b = 0; b < data->numOutputs; ++b) {
        Steinberg_Vst_AudioBusBuffers& bus = data->outputs[b];
        if (bus.numChannels < 1) continue;
        Steinberg_uint64 written = 0;
        for (Steinberg_int32 c = skipFirst ? pluginChannels : 0; c < bus.numChannels; ++c) {
            float* channel = busChannel(bus, c);
            if (!channel) continue;
            memset(channel, 0, samples * sizeof(float));
            if (c < 64) written |= Steinberg_uint64(1) << c;
        }
        skipFirst = false;
        if (effectRan)
            bus.silenceFlags &= ~channelBits(bus.numChannels);
        else
            bus.silenceFlags |= written;
    }
}

// Every other arrangement, or the call without an effect to run: the
// effect on the first channels when ready, silence everywhere else. Out of
// line, so that its walks give the usual call's path no register saves.
#if defined(__GNUC__)
__attribute__((noinline))
#endif
void processAnyArrangement(pluginInstance* instance, const Steinberg_Vst_ProcessData* data, uint64_t samples,
                           bool ready) {
    writeSilence(data, samples, ready && processEffect(instance, data, samples));
}

// Each read-only row's value after the block, as a point at offset 0 in the
// host's output changes: when the host gives the list, and only where the
// value differs from the one last sent (every row once after an
// activation). A row whose queue the host does not give is tried again at
// the next block. The values are the table's normalized ones of the core's
// plain value, limited to the row's range.
void reportOutputParameters(pluginInstance* instance, Steinberg_Vst_IParameterChanges* changes) {
    for (int i = 0; i < dataParameterCount; ++i) {
        const parameterDef& row = dataParameters[i];
        if (parameterIsWritable(row)) continue;
        const float plain =
            static_cast<float>(parameterPlainFromHostValue(row, effectHostOutputParameter(&instance->engine, i)));
        if (!instance->outputUnsent[i] && plain == instance->outputSent[i]) continue;
        Steinberg_int32 index = 0;
        const Steinberg_Vst_ParamID id = row.id;
        Steinberg_Vst_IParamValueQueue* queue = changes->lpVtbl->addParameterData(changes, &id, &index);
        if (!queue) continue;
        Steinberg_int32 point = 0;
        if (queue->lpVtbl->addPoint(queue, 0, parameterNormalizedFromPlain(row, plain), &point) !=
            Steinberg_kResultOk)
            continue;
        instance->outputSent[i] = plain;
        instance->outputUnsent[i] = 0;
    }
}

}  // namespace

extern "C" {

Steinberg_tresult pluginProcess(void* self, Steinberg_Vst_ProcessData* data) {
    if (!data) return Steinberg_kResultOk;
    pluginInstance* instance = pluginFromIAudioProcessor(self);
    const denormalFlushScope flush;
    const uint64_t samples = data->numSamples > 0 ? static_cast<uint64_t>(data->numSamples) : 0;

    // Before initialize and after terminate there is no effect to hand
    // values to; the call then only writes silence.
    const hostParamPoints points = instance->effectLive ? readHostParamPoints(data) : hostParamPoints{};
    if (instance->effectLive) processParams(instance, points.before);
    // The effect runs only with both buses active at activation and the
    // delay memory of a successful activation in place.
    const bool ready = instance->busesActive && instance->engine.mem;
    if (!ready || !processFitting(instance, data, samples)) processAnyArrangement(instance, data, samples, ready);
    if (instance->effectLive) processParams(instance, points.after);
    if (pluginHasOutputParameters && instance->effectLive && data->outputParameterChanges)
        reportOutputParameters(instance, data->outputParameterChanges);
    return Steinberg_kResultOk;
}

}  // extern "C"
