// The contract every effect core implements: the operations the effect host
// drives a core through, and nothing of any one core. A module links exactly
// one core that defines them.
//
// Calling order: effectCoreInit first and effectCoreFini last. Before the
// first effectCoreProcess after a new rate: effectCoreSetRate,
// effectCoreMemReq, effectCoreMemSet with a fresh block of at least that many
// bytes, effectCoreReset. effectCoreSetParameter may come at any time after
// init; the tail and the latency hold for the memory last set.
#ifndef VT_EFFECT_CORE_H
#define VT_EFFECT_CORE_H

#include <stddef.h>
#include <stdint.h>

// The core's own record, defined by the core.
struct effectCore;

// The room the host keeps for a core's record, so that constructing one
// allocates nothing. A core keeps its large state (buffers, histories) in the
// memory it asks for with effectCoreMemReq, and static_asserts that its
// record fits here.
constexpr size_t effectCoreRecordBytes = 512;
constexpr size_t effectCoreRecordAlign = 16;

// Constructs the core in raw storage of effectCoreRecordBytes bytes, aligned
// to effectCoreRecordAlign: no rate, no memory. [initialize]
void effectCoreInit(effectCore* core);

// Destroys the core; the memory lent to it belongs to the caller. [terminate]
void effectCoreFini(effectCore* core);

// The rate in Hz the next memory and reset are for. [activation]
void effectCoreSetRate(effectCore* core, float sampleRate);

// Bytes of memory the core needs at the current rate. [activation]
uint64_t effectCoreMemReq(const effectCore* core);

// Lends the core its block; the caller keeps and frees it. [activation]
void effectCoreMemSet(effectCore* core, void* mem);

// Clears the history in the memory; the parameters are kept. [activation]
void effectCoreReset(effectCore* core);

// The plain value of the parameter table's row, in the row's own unit,
// taken up at the next block or reset. Rows the core does not use are
// ignored. [audio thread]
void effectCoreSetParameter(effectCore* core, int row, float plain);

// One block of `channels` channels: in[c] to out[c] (which may be the same
// array), n samples each. [audio thread]
void effectCoreProcess(effectCore* core, const float* const* in, float* const* out, int channels, uint64_t n);

// The plain value the core gives a read-only row (a meter) after the last
// block; the row's default for rows it does not write. [audio thread]
float effectCoreOutputParameter(const effectCore* core, int row);

// Samples of output that follow the end of the input, and samples the output
// lags the input by, for the memory last set. [activation]
uint32_t effectCoreTailSamples(const effectCore* core);
uint32_t effectCoreLatencySamples(const effectCore* core);

#endif
