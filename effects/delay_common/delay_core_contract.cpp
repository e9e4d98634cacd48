// The effect contract (effect_core.h) carried out by a delay core: the eight
// delayEffect operations of the core the module is built with, whose
// delay_effect.h lies in that core's folder (effects/fx_delay,
// effects/fxpp_delay, or a test core), and the delay's tail. Both delay
// cores share the operations' names, so one binding serves them all.
#include <new>

#include "delay_effect.h"
#include "delay_tail.h"
#include "effect_core.h"

struct effectCore {
    // Constructed by the core's own init, not with the record.
    union {
        delayEffect effect;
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
    delayEffectInit(&core->effect);
}

void effectCoreFini(effectCore* core) {
    delayEffectFini(&core->effect);
    core->~effectCore();
}

void effectCoreSetRate(effectCore* core, float sampleRate) {
    core->rate = sampleRate;
    delayEffectSetSampleRate(&core->effect, sampleRate);
}

uint64_t effectCoreMemReq(const effectCore* core) { return delayEffectMemReq(&core->effect); }

void effectCoreMemSet(effectCore* core, void* mem) { delayEffectMemSet(&core->effect, mem); }

void effectCoreReset(effectCore* core) { delayEffectReset(&core->effect); }

void effectCoreSetParameter(effectCore* core, int row, float plain) {
    delayEffectSetParameter(&core->effect, static_cast<size_t>(row), plain);
}

// The delay cores are mono: the formats give them their one channel.
void effectCoreProcess(effectCore* core, const float* const* in, float* const* out, int channels,
                       uint64_t n) {
    if (channels >= 1) delayEffectProcess(&core->effect, in, out, n);
}

uint32_t effectCoreTailSamples(const effectCore* core) {
    return delayTailSamples(delayEffectMemReq(&core->effect), core->rate);
}

// The output is the input delayed by the parameter alone.
uint32_t effectCoreLatencySamples(const effectCore*) { return 0; }
