// One channel of delay, 0 to maxDelay seconds, with linear interpolation
// between the two stored samples around the fractional delay.
//
// Order within a sample: the write position advances, the input is stored
// there, then the output is read back. A caller setting a delay of d seconds
// at sample rate fs therefore gets exactly D + f samples of delay, where
// v = fs * d (single precision), D = floor(v), f = v - D:
//
//     y[n] = x[n-D] + f * (x[n-D-1] - x[n-D])
//
// with samples before the last reset counting as 0.0. Delay 0 returns the
// current input in the same sample: the line adds no latency of its own.
// Two stored samples are read per output; the older neighbour still enters
// as f * (b - a) when f is 0, so a non-finite neighbour gives NaN. At the
// maximum delay (D = length - 1, f = 0) the neighbour's slot already holds
// the current input, which matters only for non-finite input.
//
// The delay changes only at block boundaries: delayLineSetDelay marks the
// change and delayLineProcess takes it up before its first sample, with no
// ramp. A delay outside [0, maxDelay], or NaN, is pinned when it is taken up
// (negative or NaN to 0 samples, too long to length - 1 samples), so every
// read stays inside the buffer whatever the delay.
//
// The line never allocates: the caller asks delayLineMemReq for the bytes,
// provides one block aligned for floats and keeps it while processing.
// Calling order: init, set sample rate, memory requirement, memory set,
// reset coefficients, reset state; then set delay and process in any order.
// A new sample rate needs a new block and both resets before processing.
#ifndef VT_DELAY_LINE_H
#define VT_DELAY_LINE_H

#include <stdint.h>

// Values derived from the sample rate and the delay, plus the delay itself.
struct delayLineCoeffs {
    float fs;           // sample rate in Hz
    uint64_t length;    // ring buffer length in samples: ceiling(fs * maxDelay) + 1
    uint64_t delayInt;  // whole samples of delay: floor(fs * delay)
    float delayFrac;    // fraction of a sample of delay, in [0, 1)
    float maxDelay;     // longest delay in seconds the buffer is sized for
    float delay;        // delay in seconds as last set
    bool delayChanged;  // delay set since delayInt and delayFrac were computed
};

// Running state of one channel.
struct delayLineState {
    float* buffer;        // length samples inside the caller's block (borrowed)
    uint64_t writeIndex;  // slot of the most recently written sample
};

// The longest delay in seconds the buffer is sized for (the owner's range,
// e.g. 1 s for 0..1000 ms), delay 0 s; the other fields get neutral values
// (0 Hz) until the sample rate is set.
void delayLineInit(delayLineCoeffs* coeffs, float maxDelay);

// Stores the rate and sizes the ring buffer for maxDelay at that rate.
void delayLineSetSampleRate(delayLineCoeffs* coeffs, float fs);

// Bytes the caller must provide: length * 4.
uint64_t delayLineMemReq(const delayLineCoeffs* coeffs);

// Lends the block (at least delayLineMemReq bytes) to the channel.
void delayLineMemSet(const delayLineCoeffs* coeffs, delayLineState* state, void* mem);

// Computes delayInt and delayFrac from fs * delay and clears delayChanged.
void delayLineResetCoeffs(delayLineCoeffs* coeffs);

// Clears all length samples and puts the write position at slot 0.
void delayLineResetState(const delayLineCoeffs* coeffs, delayLineState* state);

// Stores the delay in seconds and marks the change, unless it equals the one
// stored (a NaN on either side always counts as a change). Not clamped.
void delayLineSetDelay(delayLineCoeffs* coeffs, float delay);

// Recomputes as delayLineResetCoeffs when the delay changed; else nothing.
void delayLineUpdateCoeffs(delayLineCoeffs* coeffs);

// One sample through the line, with the coefficients as they stand.
float delayLineProcessSample(const delayLineCoeffs* coeffs, delayLineState* state, float x);

// One block of one channel: takes up a pending delay change (even when n is
// 0), then runs n samples as n steps would, ring and write index included.
// x and y are either the same array or do not overlap.
void delayLineProcess(delayLineCoeffs* coeffs, delayLineState* state, const float* x, float* y, uint64_t n);

// delayLineProcess without the update, for callers that update one
// coefficient set once and then run several channels on it.
void delayLineProcessChannel(const delayLineCoeffs* coeffs, delayLineState* state, const float* x, float* y,
                             uint64_t n);

#endif
