// The effect contract (effect_core.h) carried out by a delay core: the eight
// delayEffect operations of the core the module is built with, whose
// delay_effect.h lies in that core's folder (effects/fx_delay,
// effects/fxpp_delay, or a test core), and the delay's tail. Both delay
// cores share the operations' names, so one binding serves them all.
//
// A delay core is one mono line; a plug-in of more channels gets one line
// per channel, each with its share of the memory, all set alike.
#include <new>

#include "delay_effect.h"
#include "delay_tail.h"
#include "effect_core.h"
#include "parameter_table.h"
#include "plugin_channels.h"

namespace {

// Each line's share of the memory starts on a cache line of its own.
constexpr uint64_t lineAlign = 64;

}  // namespace

struct effectCore {
    // Constructed by the core's own init, not with the record.
    union {
        delayEffect effects[pluginChannels];
    };
    float rate;  // of the last effectCoreSetRate, for the tail

    effectCore() : rate(0.0f) {}
    ~effectCore() {}
};
static_assert(sizeof(effectCore) <= effectCoreRecordBytes, "the delay core's record fits the host's room");
static_assert(alignof(effectCore) <= effectCoreRecordAlign,
              "the delay core's record fits the host's alignment");

void effectCoreInit(effectCore* core) {
    new (static_cast<void*>(core)) effectCore();
    for (delayEffect& effect : core->effects) delayEffectInit(&effect);
}

void effectCoreFini(effectCore* core) {
    for (delayEffect& effect : core->effects) delayEffectFini(&effect);
    core->~effectCore();
}

void effectCoreSetRate(effectCore* core, float sampleRate) {
    core->rate = sampleRate;
    for (delayEffect& effect : core->effects) delayEffectSetSampleRate(&effect, sampleRate);
}

namespace {

// One line's share, rounded up so that the next share starts aligned; the
// last line takes only what it asks for.
uint64_t lineShare(const effectCore* core) {
    return (delayEffectMemReq(&core->effects[0]) + lineAlign - 1) / lineAlign * lineAlign;
}

}  // namespace

uint64_t effectCoreMemReq(const effectCore* core) {
    return lineShare(core) * (pluginChannels - 1) + delayEffectMemReq(&core->effects[0]);
}

void effectCoreMemSet(effectCore* core, void* mem) {
    for (int c = 0; c < pluginChannels; ++c)
        delayEffectMemSet(&core->effects[c], static_cast<unsigned char*>(mem) + lineShare(core) * c);
}

void effectCoreReset(effectCore* core) {
    for (delayEffect& effect : core->effects) delayEffectReset(&effect);
}

void effectCoreSetParameter(effectCore* core, int row, float plain) {
    for (delayEffect& effect : core->effects) delayEffectSetParameter(&effect, static_cast<size_t>(row), plain);
}

// Each line runs its own channel; channels beyond the plug-in's are left alone.
void effectCoreProcess(effectCore* core, const float* const* in, float* const* out, int channels,
                       uint64_t n) {
    for (int c = 0; c < channels && c < pluginChannels; ++c) delayEffectProcess(&core->effects[c], in + c, out + c, n);
}

// The delay writes no row: each reads as its default.
float effectCoreOutputParameter(const effectCore*, int row) {
    return row >= 0 && row < dataParameterCount ? static_cast<float>(dataParameters[row].defaultValue) : 0.0f;
}

uint32_t effectCoreTailSamples(const effectCore* core) {
    return delayTailSamples(delayEffectMemReq(&core->effects[0]), core->rate);
}

// The output is the input delayed by the parameter alone.
uint32_t effectCoreLatencySamples(const effectCore*) { return 0; }
