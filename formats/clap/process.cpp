// The processing call. Parameter-value events take effect at their own
// frame: the block is cut at each event's time and the effect runs on the
// pieces, so between two events the parameters are constant and the engine
// never sees an event.
//
// The host's buffers are outside input. Port 0's first channels (as many as
// the plug-in has, plugin_channels.h) are the main pair; every further
// output channel gets zeros. A missing port array, pointer table or channel
// buffer, or a port of fewer channels, is never read and keeps the effect
// from running. A block longer than the activation promised is not touched
// at all: the host's buffers may be no longer than that promise.
//
// After the block, each read-only row takes the core's value, and the host
// is told of a change through an output event.
#include <string.h>

#include "denormal_flush.h"
#include "effect_host.h"
#include "param_events.h"
#include "plugin.h"
#include "plugin_channels.h"

namespace {

// The channel buffers the effect reads and writes.
struct mainChannels {
    const float* in[pluginChannels];
    float* out[pluginChannels];
};

// The first pluginChannels channels of port 0 into channels; false when any
// step of the way is missing or the port has fewer channels.
template <typename Sample>
bool portChannels(const clap_audio_buffer* ports, uint32_t portCount, Sample** channels) {
    if (!ports || portCount < 1) return false;
    const clap_audio_buffer& port = ports[0];
    if (!port.data32 || port.channel_count < static_cast<uint32_t>(pluginChannels)) return false;
    for (int c = 0; c < pluginChannels; ++c)
        if (!(channels[c] = port.data32[c])) return false;
    return true;
}

// Whether channel is one the effect writes.
bool isEffectOutput(const mainChannels* effect, const float* channel) {
    if (!effect) return false;
    for (float* out : effect->out)
        if (out == channel) return true;
    return false;
}

// Zeros every output channel that has a buffer, except those that carry the
// effect's output (effect null: none does), and marks them constant.
void writeSilence(const clap_process* process, const mainChannels* effect) {
    if (!process->audio_outputs) return;
    for (uint32_t p = 0; p < process->audio_outputs_count; ++p) {
        clap_audio_buffer& port = process->audio_outputs[p];
        if (!port.data32) continue;
        uint64_t silent = 0;
        for (uint32_t c = 0; c < port.channel_count; ++c) {
            float* channel = port.data32[c];
            if (!channel || isEffectOutput(effect, channel)) continue;
            memset(channel, 0, process->frames_count * sizeof(float));
            if (c < 64) silent |= uint64_t(1) << c;
        }
        port.constant_mask = silent;
    }
}

// Runs the effect on frames [from, to) of the main channels.
void runPiece(clapPlugin* instance, const mainChannels& io, uint32_t from, uint32_t to) {
    const float* x[pluginChannels];
    float* y[pluginChannels];
    for (int c = 0; c < pluginChannels; ++c) {
        x[c] = io.in[c] + from;
        y[c] = io.out[c] + from;
    }
    effectHostRun(&instance->engine, x, y, pluginChannels, to - from);
}

// Walks the block: the effect runs up to each parameter event's frame, the
// event applies, the effect goes on. Events come sorted; a time past the
// block's last frame counts as the last frame, and one earlier than the
// frames already done applies where the block stands. Without buffers to
// run on (run false) the values still apply, in the same order.
void processEvents(clapPlugin* instance, const clap_process* process, const mainChannels& io, bool run) {
    const uint32_t frames = process->frames_count;
    const uint32_t lastFrame = frames > 0 ? frames - 1 : 0;
    uint32_t done = 0;
    const uint32_t count = clapEventCount(process->in_events);
    for (uint32_t i = 0; i < count; ++i) {
        const clap_event_header* event = clapEventAt(process->in_events, i);
        int row;
        float plain;
        if (!clapParamEventValue(event, &row, &plain)) continue;
        const uint32_t at = event->time < lastFrame ? event->time : lastFrame;
        if (at > done) {
            if (run) runPiece(instance, io, done, at);
            done = at;
        }
        clapApplyValue(instance, row, plain);
    }
    // Also for a block of 0 frames, which takes up a change made before it.
    if (run) runPiece(instance, io, done, frames);
}

// Each read-only row takes the value the core gave it (in range, for the
// host), and the host hears of a change at the block's last frame. An event
// the list does not take (full, or no list) is tried again after the next
// block; nothing is allocated.
void reportOutputs(clapPlugin* instance, const clap_process* process) {
    const clap_output_events* events = process->out_events;
    const uint32_t lastFrame = process->frames_count > 0 ? process->frames_count - 1 : 0;
    for (int row = 0; row < dataParameterCount; ++row) {
        const parameterDef& p = dataParameters[row];
        if (parameterIsWritable(p)) continue;
        const float value =
            static_cast<float>(parameterPlainFromHostValue(p, effectHostOutputParameter(&instance->engine, row)));
        instance->shownValues[row].store(value, std::memory_order_relaxed);
        if (value == instance->reportedValues[row] || !events || !events->try_push) continue;
        clap_event_param_value change;
        memset(&change, 0, sizeof change);
        change.header = {sizeof change, lastFrame, CLAP_CORE_EVENT_SPACE_ID, CLAP_EVENT_PARAM_VALUE, 0};
        change.param_id = p.id;
        change.cookie = nullptr;
        change.note_id = -1;
        change.port_index = -1;
        change.channel = -1;
        change.key = -1;
        change.value = value;
        if (events->try_push(events, &change.header)) instance->reportedValues[row] = value;
    }
}

}  // namespace

clap_process_status clapPluginProcess(const clap_plugin* plugin, const clap_process* process) {
    if (!process) return CLAP_PROCESS_ERROR;
    clapPlugin* instance = clapPluginRecord(plugin);
    const denormalFlushScope flush;

    clapTakeHandover(instance);
    const bool fits = process->frames_count <= instance->maxFrames;
    mainChannels io;
    const bool run = fits && instance->engine.mem &&
                     portChannels(process->audio_inputs, process->audio_inputs_count, io.in) &&
                     portChannels(process->audio_outputs, process->audio_outputs_count, io.out);
    processEvents(instance, process, io, run);
    if (run) reportOutputs(instance, process);
    if (fits) writeSilence(process, run ? &io : nullptr);
    return fits ? CLAP_PROCESS_CONTINUE : CLAP_PROCESS_ERROR;
}
