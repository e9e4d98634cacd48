// The processing call: denormal flushing around the whole call, the two
// parameter passes, and between them either the effect on the host's first
// input and output channel or silence.
//
// The host's buffers are outside input. Only the first channel of each
// direction is the mono arrangement's; every further output channel gets
// zeros. A missing bus array, pointer table or channel buffer is never read
// and keeps the effect from running; negative counts count as none.
#include <string.h>

#include "component/component.h"
#include "component/host_param_points.h"
#include "denormal_flush.h"

namespace {

// Channel c of a bus, or null when the bus has no pointer table.
float* busChannel(const Steinberg_Vst_AudioBusBuffers& bus, Steinberg_int32 c) {
    return bus.channelBuffers32 ? bus.channelBuffers32[c] : nullptr;
}

// The first channel of the first bus that has any, or null when there is
// none or its buffer is missing.
float* firstChannel(const Steinberg_Vst_AudioBusBuffers* buses, Steinberg_int32 busCount) {
    if (!buses) return nullptr;
    for (Steinberg_int32 b = 0; b < busCount; ++b)
        if (buses[b].numChannels >= 1) return busChannel(buses[b], 0);
    return nullptr;
}

// Silence flag bits of a bus's first count channels (there are 64 bits).
Steinberg_uint64 channelBits(Steinberg_int32 count) {
    return count >= 64 ? ~Steinberg_uint64(0) : (Steinberg_uint64(1) << count) - 1;
}

// Runs the effect on the first input and first output channel; false (and
// nothing read or written) when either is missing. The pointers are gathered
// afresh, so none survives from an earlier call.
bool processEffect(pluginInstance* instance, const Steinberg_Vst_ProcessData* data, uint64_t samples) {
    const float* in = firstChannel(data->inputs, data->numInputs);
    float* out = firstChannel(data->outputs, data->numOutputs);
    if (!in || !out) return false;
    const float* const x[1] = {in};
    float* const y[1] = {out};
    effectHostRun(&instance->engine, x, y, 1, samples);
    return true;
}

// The usual arrangement, one bus each way with one channel apiece, both
// buffers there: the effect runs on them and there is nothing to zero, as on
// the general path, without its walks over buses and channels. False, with
// nothing done, for every other arrangement.
bool processMono(pluginInstance* instance, const Steinberg_Vst_ProcessData* data, uint64_t samples) {
    if (data->numInputs != 1 || data->numOutputs != 1 || !data->inputs || !data->outputs) return false;
    const Steinberg_Vst_AudioBusBuffers& in = data->inputs[0];
    Steinberg_Vst_AudioBusBuffers& out = data->outputs[0];
    if (in.numChannels != 1 || out.numChannels != 1 || !in.channelBuffers32 || !out.channelBuffers32)
        return false;
    float* const x = in.channelBuffers32[0];
    float* const y = out.channelBuffers32[0];
    if (!x || !y) return false;
    effectHostRun(&instance->engine, &x, &y, 1, samples);
    out.silenceFlags &= ~Steinberg_uint64(1);
    return true;
}

// Zeros every output channel that has a buffer, except the first one when it
// carries the effect's output. The silence flags follow: with the effect's
// output the bus's channels are marked as sounding, otherwise the channels
// written are marked silent.
void writeSilence(const Steinberg_Vst_ProcessData* data, uint64_t samples, bool effectRan) {
    if (!data->outputs) return;
    bool skipFirst = effectRan;
    for (Steinberg_int32 b = 0; b < data->numOutputs; ++b) {
        Steinberg_Vst_AudioBusBuffers& bus = data->outputs[b];
        if (bus.numChannels < 1) continue;
        Steinberg_uint64 written = 0;
        for (Steinberg_int32 c = skipFirst ? 1 : 0; c < bus.numChannels; ++c) {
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
    if (!ready || !processMono(instance, data, samples)) processAnyArrangement(instance, data, samples, ready);
    if (instance->effectLive) processParams(instance, points.after);
    return Steinberg_kResultOk;
}

}  // extern "C"
