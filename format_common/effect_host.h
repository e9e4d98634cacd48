// The effect as every format drives it: the effect core (through the contract
// of effect_core.h), the memory it borrows, its tail and latency, with the
// lifecycle written once. Each format only translates its host's calls into
// these.
//
//   init        the core constructed, every row's default given to it; no memory
//   activate    the rate, the memory requirement, one fresh block, the block
//               lent to the core, the history cleared, the tail and latency
//               asked for
//   reset       the history cleared, the parameters kept
//   deactivate  the block freed
//   run         one block of every channel [audio thread]
//   fini        the block freed and the core finalised
//
// Memory is allocated and freed only in activate, deactivate and fini, on the
// thread the format makes them from; run never allocates.
#ifndef VT_EFFECT_HOST_H
#define VT_EFFECT_HOST_H

#include <stdint.h>

#include "effect_core.h"

struct effectHost {
    // The core's record, constructed by effectHostInit and destroyed by
    // effectHostFini (the core's own init and fini), not with the record that
    // holds the host, so that a format can construct its record before
    // initialising it.
    alignas(effectCoreRecordAlign) unsigned char coreRecord[effectCoreRecordBytes];
    // The memory the core borrows, or null while not active.
    void* mem;
    // Samples of output after the input stops, and samples of lag, as the
    // core gave them at the last activation (0 before one).
    uint32_t tailSamples;
    uint32_t latencySamples;

    effectHost() : mem(nullptr), tailSamples(0), latencySamples(0) {}
    ~effectHost() {}
    effectHost(const effectHost&) = delete;
    effectHost& operator=(const effectHost&) = delete;

    effectCore* core() { return reinterpret_cast<effectCore*>(coreRecord); }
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

// The bytes of memory an activation at this rate asks for, found by a core
// constructed for the question and finalised again.
uint64_t effectHostMemReqAt(float sampleRate);

// The plain value of row index, taken up at the next block or reset. [audio thread]
inline void effectHostSetParameter(effectHost* host, int index, float plain) {
    effectCoreSetParameter(host->core(), index, plain);
}

// One block of `channels` channels (the plug-in's, plugin_channels.h): in[c]
// to out[c] (may be the same array), n samples. Only while active. [audio thread]
inline void effectHostRun(effectHost* host, const float* const* in, float* const* out, int channels,
                          uint64_t n) {
    effectCoreProcess(host->core(), in, out, channels, n);
}

// The plain value of a read-only row after the last block. [audio thread]
inline float effectHostOutputParameter(effectHost* host, int index) {
    return effectCoreOutputParameter(host->core(), index);
}

#endif
