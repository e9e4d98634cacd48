/*
 * Keeps one heap block at most: the core borrows it between activation and deactivation, and
 * host->mem being null marks the inactive state that the other calls rely on.
 */
#include "effect_host.h"

#include <stdlib.h>

#include "delay_tail.h"
#include "parameter_table.h"

void effectHostInit(effectHost* host) {
    delayEffectInit(&host->effect);
    host->mem = nullptr;
    host->tailSamples = 0;
    float defaults[dataParameterCount];
    parameterDefaults(defaults);
    for (int i = 0; i < dataParameterCount; ++i) effectHostSetParameter(host, i, defaults[i]);
}

void effectHostFini(effectHost* host) {
    effectHostDeactivate(host);
    delayEffectFini(&host->effect);
}

bool effectHostActivate(effectHost* host, float sampleRate) {
    // Freeing first means that both failure returns below leave host->mem null.
    effectHostDeactivate(host);
    delayEffectSetSampleRate(&host->effect, sampleRate);
    const uint64_t bytes = delayEffectMemReq(&host->effect);
    // Where size_t has 32 bits, the cast below would otherwise cut the size and allocate too small
    // a block.
    if (bytes > SIZE_MAX) return false;
    void* block = malloc(static_cast<size_t>(bytes));
    if (!block) return false;
    host->mem = block;
    delayEffectMemSet(&host->effect, block);
    delayEffectReset(&host->effect);
    host->tailSamples = delayTailSamples(bytes, sampleRate);
    return true;
}

void effectHostDeactivate(effectHost* host) {
    free(host->mem);
    host->mem = nullptr;
}

void effectHostReset(effectHost* host) {
    if (host->mem) delayEffectReset(&host->effect);
}
