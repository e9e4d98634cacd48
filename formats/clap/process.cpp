// The processing call. Parameter-value events take effect at their own
// frame: the block is cut at each event's time and the effect runs
// on the pieces, so between two events the delay is constant and the engine
// never sees an event.
//
// The host's buffers are outside input. Port 0's channel 0 is the mono pair;
// every further output channel gets zeros. A missing port array, pointer
// table or channel buffer is never read and keeps the effect from running.
// A block longer than the activation promised is not touched at all: the
// host's buffers may be no longer than that promise.
#include <string.h>

#include "denormal_flush.h"
#include "effect_host.h"
#include "param_events.h"
#include "plugin.h"

namespace {

// Channel 0 of port 0, or null when any step of the way is missing.
float* mainChannel(const clap_audio_buffer* ports, uint32_t portCount) {
    if (!ports || portCount < 1) return nullptr;
    const clap_audio_buffer& port = ports[0];
    if (!port.data32 || port.channel_count < 1) return nullptr;
    return port.data32[0];
}

// Zeros every output channel that has a buffer, except the one that carries
// the effect's output, and marks them constant.
void writeSilence(const clap_process* process, const float* effectOutput) {
    if (!process->audio_outputs) return;
    for (uint32_t p = 0; p < process->audio_outputs_count; ++p) {
        clap_audio_buffer& port = process->audio_outputs[p];
        if (!port.data32) continue;
        uint64_t silent = 0;
        for (uint32_t c = 0; c < port.channel_count; ++c) {
            float* channel = port.data32[c];
            if (!channel || channel == effectOutput) continue;
            memset(channel, 0, process->frames_count * sizeof(float));
            if (c < 64) silent |= uint64_t(1) << c;
        }
        port.constant_mask = silent;
    }
}

// Runs the effect on frames [from, to) of the main pair.
void runPiece(clapDelayPlugin* instance, const float* in, float* out, uint32_t from, uint32_t to) {
    const float* const x[1] = {in + from};
    float* const y[1] = {out + from};
    effectHostRun(&instance->engine, x, y, 1, to - from);
}

// Walks the block: the effect runs up to each parameter event's frame, the
// event applies, the effect goes on. Events come sorted; a time past the
// block's last frame counts as the last frame, and one earlier than the
// frames already done applies where the block stands. Without buffers to
// run on (run false) the values still apply, in the same order.
void processEvents(clapDelayPlugin* instance, const clap_process* process, const float* in, float* out,
                   bool run) {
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
            if (run) runPiece(instance, in, out, done, at);
            done = at;
        }
        clapApplyValue(instance, row, plain);
    }
    // Also for a block of 0 frames, which takes up a change made before it.
    if (run) runPiece(instance, in, out, done, frames);
}

}  // namespace

clap_process_status clapPluginProcess(const clap_plugin* plugin, const clap_process* process) {
    if (!process) return CLAP_PROCESS_ERROR;
    clapDelayPlugin* instance = clapPluginRecord(plugin);
    const denormalFlushScope flush;

    clapTakeHandover(instance);
    const bool fits = process->frames_count <= instance->maxFrames;
    const float* in = mainChannel(process->audio_inputs, process->audio_inputs_count);
    float* out = mainChannel(process->audio_outputs, process->audio_outputs_count);
    const bool run = fits && instance->engine.mem && in && out;
    processEvents(instance, process, in, out, run);
    if (fits) writeSilence(process, run ? out : nullptr);
    return fits ? CLAP_PROCESS_CONTINUE : CLAP_PROCESS_ERROR;
}
