// The test core of the two-parameter build: the shipped plain-glue core's
// eight functions on the same delay line, with the table's "level" row (a
// percentage) applied to the line's output, so that a test hears when a
// value of either row arrives. The formats compile it in place of
// effects/fx_delay, under the same names.
#ifndef VT_FX_DELAY_EFFECT_H
#define VT_FX_DELAY_EFFECT_H

#include <stddef.h>
#include <stdint.h>

#include "delay_line.h"
#include "delay_row.h"

constexpr int levelRowIndex = parameterIndexFromSymbol("level");
static_assert(levelRowIndex >= 0, "the test table needs a row with the symbol \"level\" (%)");

struct delayEffect {
    delayLineCoeffs delayCoeffs;
    delayLineState delayState;
    float gain;  // level / 100, applied to every output sample
};

void delayEffectInit(delayEffect* effect);
void delayEffectFini(delayEffect* effect);
void delayEffectSetSampleRate(delayEffect* effect, float fs);
uint64_t delayEffectMemReq(const delayEffect* effect);
void delayEffectMemSet(delayEffect* effect, void* mem);
void delayEffectReset(delayEffect* effect);
// The delay row as the shipped core takes it; the level row as the gain
// level / 100 from the next sample the format runs.
void delayEffectSetParameter(delayEffect* effect, size_t index, float value);
void delayEffectProcess(delayEffect* effect, const float* const* x, float* const* y, uint64_t n);

#endif
