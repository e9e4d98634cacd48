/*
 * Carries the core through its lifecycle around one heap block. The mem pointer doubles as the
 * active flag: activation sets it, deactivation nulls it, reset tests it. Init must precede every
 * other call on a host.
 */
#include "effect_host.h"

#include <stdlib.h>

#include "parameter_table.h"

void effectHostInit(effectHost* host) {
    effectCoreInit(host->core());
    host->mem = nullptr;
    host->tailSamples = 0;
    host->latencySamples = 0;
    float defaults[dataParameterCount];
    parameterDefaults(defaults);
    for (int i = 0; i < dataParameterCount; ++i) effectHostSetParameter(host, i, defaults[i]);
}

void effectHostFini(effectHost* host) {
    effectHostDeactivate(host);
    effectCoreFini(host->core());
}

bool effectHostActivate(effectHost* host, float sampleRate) {
    effectHostDeactivate(host);
    effectCoreSetRate(host->core(), sampleRate);
    const uint64_t bytes = effectCoreMemReq(host->core());
    // Where size_t is 32 bits, the cast below would truncate a larger request.
    if (bytes > SIZE_MAX) return false;
    void* block = malloc(static_cast<size_t>(bytes));
    if (!block) return false;
    host->mem = block;
    effectCoreMemSet(host->core(), block);
    // malloc leaves the block uninitialised, so clear it before the first run.
    effectCoreReset(host->core());
    host->tailSamples = effectCoreTailSamples(host->core());
    host->latencySamples = effectCoreLatencySamples(host->core());
    return true;
}

void effectHostDeactivate(effectHost* host) {
    // free ignores null, so repeated calls do nothing.
    free(host->mem);
    host->mem = nullptr;
}

void effectHostReset(effectHost* host) {
    if (host->mem) effectCoreReset(host->core());
}

uint64_t effectHostMemReqAt(float sampleRate) {
    // Its constructor leaves the core raw, hence the explicit init and fini.
    effectHost probe;
    effectCoreInit(probe.core());
    effectCoreSetRate(probe.core(), sampleRate);
    const uint64_t bytes = effectCoreMemReq(probe.core());
    effectCoreFini(probe.core());
    return bytes;
}
