// The effect as every format drives it: the effect core, the delay memory it
// borrows and the tail, with the lifecycle written once. Each format only
// translates its host's calls into these.
//
//   init        the core constructed, every row's default given to it; no memory
//   activate    the rate, the memory requirement, one fresh block, the block
//               lent to the core, the history cleared, the tail worked out
//   reset       the history cleared, the delay kept
//   deactivate  the block freed
//   run         one block of the mono channel [audio thread]
//   fini        the block freed and the core finalised
//
// Memory is allocated and freed only in activate, deactivate and fini, on the
// thread the format makes them from; run never allocates.
#ifndef VT_EFFECT_HOST_H
#define VT_EFFECT_HOST_H

#include <stdint.h>

#include "delay_effect.h"

struct effectHost {
    // Constructed by effectHostInit and destroyed by effectHostFini (the
    // core's own init and fini), not with the record that holds the host,
    // so that a format can construct its record before initialising it.
    union {
        delayEffect effect;
    };
    // The delay memory the effect borrows, or null while not active.
    void* mem;
    // Samples of output after the input stops: the delay memory's length at
    // the rate of the last activation (0 at a rate that is not positive).
    uint32_t tailSamples;

    effectHost() : mem(nullptr), tailSamples(0) {}
    ~effectHost() {}
    effectHost(const effectHost&) = delete;
    effectHost& operator=(const effectHost&) = delete;
};

void effectHostInit(effectHost* host);
void effectHostFini(effectHost* host);

// False, with no memory held, when the heap cannot give the block (or the
// requirement exceeds the address space). Any block of an earlier
// activation goes first. The rate is taken as it is: formats that refuse
// some rates do so before.
bool effectHostActivate(effectHost* host, float sampleRate);
void effectHostDeactivate(effectHost* host);

// Clears the history; nothing to clear while not active.
void effectHostReset(effectHost* host);

// The plain value of row index, taken up at the next block or reset. [audio thread]
inline void effectHostSetParameter(effectHost* host, int index, float plain) {
    delayEffectSetParameter(&host->effect, static_cast<size_t>(index), plain);
}

// One block: in to out (may be the same array), n samples. Only while active. [audio thread]
inline void effectHostRun(effectHost* host, const float* in, float* out, uint64_t n) {
    const float* const x[1] = {in};
    float* const y[1] = {out};
    delayEffectProcess(&host->effect, x, y, n);
}

#endif
