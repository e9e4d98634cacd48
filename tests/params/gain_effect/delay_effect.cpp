/*
 * Runs one channel through a delay line and scales what comes out by a gain, with coefficients,
 * line state and gain kept together in the caller's struct. The line's memory comes from outside:
 * delayEffectMemReq tells the size and delayEffectMemSet hands the block over, which has to happen
 * before processing because init leaves the buffer null.
 */
#include "delay_effect.h"

#include "delay_time.h"

void delayEffectInit(delayEffect* effect) {
    delayLineInit(&effect->delayCoeffs, delayEffectMaxDelay);
    effect->delayState.buffer = nullptr;
    effect->delayState.writeIndex = 0;
    effect->gain = 1.0f;
}

void delayEffectFini(delayEffect* effect) { (void)effect; }

void delayEffectSetSampleRate(delayEffect* effect, float fs) {
    delayLineSetSampleRate(&effect->delayCoeffs, fs);
}

uint64_t delayEffectMemReq(const delayEffect* effect) { return delayLineMemReq(&effect->delayCoeffs); }

void delayEffectMemSet(delayEffect* effect, void* mem) {
    delayLineMemSet(&effect->delayCoeffs, &effect->delayState, mem);
}

void delayEffectReset(delayEffect* effect) {
    // The gain is left alone here, so a level set earlier survives a reset.
    delayLineResetCoeffs(&effect->delayCoeffs);
    delayLineResetState(&effect->delayCoeffs, &effect->delayState);
}

void delayEffectSetParameter(delayEffect* effect, size_t index, float value) {
    // An index of neither row is ignored. A level of 50 gives gain 0.5.
    if (index == delayEffectParamDelay)
        delayLineSetDelay(&effect->delayCoeffs, delayMillisecondsToSeconds(value));
    else if (index == static_cast<size_t>(levelRowIndex))
        effect->gain = value / 100.0f;
}

void delayEffectProcess(delayEffect* effect, const float* const* x, float* const* y, uint64_t n) {
    delayLineProcess(&effect->delayCoeffs, &effect->delayState, x[0], y[0], n);
    for (uint64_t i = 0; i < n; ++i) y[0][i] *= effect->gain;
}
