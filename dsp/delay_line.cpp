#include "delay_line.h"

#include "delay_line_step.h"
#include "float_rounding.h"

void delayLineInit(delayLineCoeffs* coeffs, float maxDelay) {
    coeffs->fs = 0.0f;
    coeffs->length = 1;
    coeffs->delayInt = 0;
    coeffs->delayFrac = 0.0f;
    coeffs->maxDelay = maxDelay;
    coeffs->delay = 0.0f;
    coeffs->delayChanged = false;
}

void delayLineSetSampleRate(delayLineCoeffs* coeffs, float fs) {
    coeffs->fs = fs;
    // A rate too large for the sample count (an infinite one included)
    // saturates instead of wrapping to a short buffer.
    const uint64_t span = floatToUint64(ceilFloat(fs * coeffs->maxDelay));
    coeffs->length = span == UINT64_MAX ? UINT64_MAX : span + 1;
}

uint64_t delayLineMemReq(const delayLineCoeffs* coeffs) {
    // A length whose byte count does not fit asks for more than any heap has,
    // so the owner's allocation fails rather than returning a short block.
    if (coeffs->length > UINT64_MAX / sizeof(float)) return UINT64_MAX;
    return coeffs->length * sizeof(float);
}

void delayLineMemSet(const delayLineCoeffs* coeffs, delayLineState* state, void* mem) {
    (void)coeffs;
    state->buffer = static_cast<float*>(mem);
}

void delayLineResetCoeffs(delayLineCoeffs* coeffs) {
    const float v = coeffs->fs * coeffs->delay;
    const float whole = floorFloat(v);
    coeffs->delayFrac = v - whole;
    coeffs->delayInt = floatToUint64(whole);
    // Any delay from 0 to maxDelay gives delayInt <= length - 1, and delayFrac 0
    // when it is length - 1, so this changes nothing in range. Outside it
    // (negative, NaN, too long, infinite) the reads of the step need the pin.
    if (!(v >= 0.0f)) {
        coeffs->delayInt = 0;
        coeffs->delayFrac = 0.0f;
    } else if (coeffs->delayInt >= coeffs->length - 1) {
        coeffs->delayInt = coeffs->length - 1;
        coeffs->delayFrac = 0.0f;
    }
    coeffs->delayChanged = false;
}

void delayLineResetState(const delayLineCoeffs* coeffs, delayLineState* state) {
    float* const buffer = state->buffer;
    const uint64_t length = coeffs->length;
    for (uint64_t i = 0; i < length; ++i) buffer[i] = 0.0f;
    state->writeIndex = 0;
}

void delayLineSetDelay(delayLineCoeffs* coeffs, float delay) {
    if (!(delay == coeffs->delay)) {
        coeffs->delay = delay;
        coeffs->delayChanged = true;
    }
}

void delayLineUpdateCoeffs(delayLineCoeffs* coeffs) {
    if (coeffs->delayChanged) delayLineResetCoeffs(coeffs);
}

float delayLineProcessSample(const delayLineCoeffs* coeffs, delayLineState* state, float x) {
    return delayLineStep(state->buffer, coeffs->length, coeffs->delayInt, coeffs->delayFrac,
                         state->writeIndex, x);
}

void delayLineProcess(delayLineCoeffs* coeffs, delayLineState* state, const float* x, float* y, uint64_t n) {
    delayLineUpdateCoeffs(coeffs);
    delayLineProcessChannel(coeffs, state, x, y, n);
}
