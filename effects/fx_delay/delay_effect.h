// The plain-glue effect core: one delay line for one mono channel, driven by
// eight free functions. The formats reach the effect only through them.
// Parameters are the table's rows by index; the effect uses the "delay" row
// (milliseconds), and its maximum is the longest delay (delay_row.h).
//
// Calling order: delayEffectInit first and delayEffectFini last. Before the
// first delayEffectProcess after a new sample rate: delayEffectSetSampleRate,
// delayEffectMemReq, delayEffectMemSet with a fresh block of at least that
// many bytes, delayEffectReset. delayEffectSetParameter may come at any time
// after init; a change is taken up at the start of the next block or reset.
#ifndef VT_FX_DELAY_EFFECT_H
#define VT_FX_DELAY_EFFECT_H

#include <stddef.h>
#include <stdint.h>

#include "delay_line.h"
#include "delay_row.h"

struct delayEffect {
    delayLineCoeffs delayCoeffs;  // sample rate, sizes and delay of the line
    delayLineState delayState;    // buffer and write position of the channel
};

// Delay 0 s, the maximum delay the row's, no sample rate and no memory yet. [initialize]
void delayEffectInit(delayEffect* effect);

// Releases nothing: the delay memory belongs to the caller. [terminate]
void delayEffectFini(delayEffect* effect);

// Sizes the line for this rate in Hz; needs a new block and reset. [activation]
void delayEffectSetSampleRate(delayEffect* effect, float fs);

// Bytes of delay memory for the current rate: 4 * (ceiling(fs) + 1). [activation]
uint64_t delayEffectMemReq(const delayEffect* effect);

// Lends the block to the line; the caller keeps and frees it. [activation]
void delayEffectMemSet(delayEffect* effect, void* mem);

// Delay in samples from the current delay, memory cleared. [activation]
void delayEffectReset(delayEffect* effect);

// The delay row: delay = value * 0.001f seconds, marked for the next block;
// other indices are ignored. The value is not clamped. [audio thread]
void delayEffectSetParameter(delayEffect* effect, size_t index, float value);

// One block: x[0] in, y[0] out (may be the same array), n samples. [audio thread]
void delayEffectProcess(delayEffect* effect, const float* const* x, float* const* y, uint64_t n);

#endif
