// The object-wrapper edition behind the common driver table.
#include "delay_effect.h"
#include "effect_driver.h"

namespace {
// Adapts the delayEffect functions to the untyped function table that the driver tests share. The
// lambdas receive the effect as void*, and the two as overloads cast it back, keeping const where
// the entry has it.
delayEffect* as(void* e) { return static_cast<delayEffect*>(e); }
const delayEffect* as(const void* e) { return static_cast<const delayEffect*>(e); }
}  // namespace

// The initialisers are positional, so their order must follow the members of effectDriver.
const effectDriver fxppEffectDriver = {
    "fxpp",
    sizeof(delayEffect),
    [](void* e) { delayEffectInit(as(e)); },
    [](void* e) { delayEffectFini(as(e)); },
    [](void* e, float fs) { delayEffectSetSampleRate(as(e), fs); },
    [](const void* e) { return delayEffectMemReq(as(e)); },
    [](void* e, void* mem) { delayEffectMemSet(as(e), mem); },
    [](void* e) { delayEffectReset(as(e)); },
    [](void* e, size_t index, float value) { delayEffectSetParameter(as(e), index, value); },
    [](void* e, const float* const* x, float* const* y, uint64_t n) { delayEffectProcess(as(e), x, y, n); },
    [](const void* e) { return &as(e)->delayCoeffs; },
    [](const void* e) { return static_cast<const delayLineState*>(as(e)->delayStateRefs[0]); },
};
