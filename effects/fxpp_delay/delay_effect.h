// The object-wrapper effect core: the eight effect operations carried out by
// one delayLineObject for the one mono channel. Same calling order and the
// same results, to the bit, as the plain-glue core.
//
// delayEffectInit constructs the object in place in the caller's storage,
// which may be raw memory; delayEffectFini destroys it. The object holds a pointer into
// itself, so it must not move between the two.
#ifndef VT_FXPP_DELAY_EFFECT_H
#define VT_FXPP_DELAY_EFFECT_H

#include <stddef.h>
#include <stdint.h>

#include <new>

#include "delay_line_object.h"
#include "delay_row.h"

using delayEffect = delayLineObject<1>;

// Constructs the object: delay 0 s, the maximum delay the row's. [initialize]
inline void delayEffectInit(delayEffect* effect) {
    new (static_cast<void*>(effect)) delayEffect(delayEffectMaxDelay, delayEffectParamDelay);
}

// Destroys the object; the delay memory belongs to the caller. [terminate]
inline void delayEffectFini(delayEffect* effect) { effect->~delayLineObject(); }

// Sizes the line for this rate in Hz; needs a new block and reset. [activation]
inline void delayEffectSetSampleRate(delayEffect* effect, float fs) { effect->setSampleRate(fs); }

// Bytes of delay memory for the current rate: 4 * (ceiling(fs) + 1). [activation]
inline uint64_t delayEffectMemReq(const delayEffect* effect) { return effect->memReq(); }

// Lends the block to the line; the caller keeps and frees it. [activation]
inline void delayEffectMemSet(delayEffect* effect, void* mem) { effect->memSet(mem); }

// Delay in samples from the current delay, memory cleared. [activation]
inline void delayEffectReset(delayEffect* effect) { effect->reset(); }

// The delay row: delay = value * 0.001f seconds, marked for the next block;
// other indices are ignored. The value is not clamped. [audio thread]
inline void delayEffectSetParameter(delayEffect* effect, size_t index, float value) {
    effect->setParameter(index, value);
}

// One block: x[0] in, y[0] out (may be the same array), n samples. [audio thread]
inline void delayEffectProcess(delayEffect* effect, const float* const* x, float* const* y, uint64_t n) {
    effect->process(x, y, n);
}

#endif
