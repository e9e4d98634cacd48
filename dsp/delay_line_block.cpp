// The block loop of the delay line. Every output is the per-sample step's
// a + delayFrac * (b - a) on the same two stored samples, formed in the same
// order, but the block is worked in contiguous runs instead of one sample at
// a time: the input goes into the ring in at most two copies, and the
// interpolation runs over stretches where neither operand wraps or changes
// source. Those runs have no branches and vectorise.
//
// Over time, with s the stream of all input samples and t the current one,
// the step reads a = s[t - D] and b = s[t - D - 1] (D = delayInt, every
// sample the ring holds is one of the last length written). At D = length - 1
// the older neighbour's slot has already taken the current input, so there
// b = s[t]. For a block starting after sample t0, each operand is therefore
// some samples still in the ring, followed by the block's own input:
//   a: D samples from the ring, then x[0], x[1], ...
//   b: D + 1 samples from the ring, then x[0], ... (none at D = length - 1).
// Reading those stored samples before the block overwrites any slot gives
// the step's values for any block length; that needs the input kept until
// the copy into the ring, so an in-place block either stages its input on
// the stack or, when its samples overwrite nothing the block still reads
// (at most length - 1 - D of them), copies them into the ring first and
// reads every operand from there.
#include <string.h>

#include "delay_line.h"

namespace {

// Samples of in-place input staged on the stack at a time (2 KiB): one
// host block of the usual sizes in one piece.
const uint64_t stagingSamples = 512;

inline uint64_t smaller(uint64_t a, uint64_t b) { return a < b ? a : b; }

// index + k, wrapped into [0, length). No division for the usual short step.
inline uint64_t ringAdvance(uint64_t index, uint64_t k, uint64_t length) {
    if (k >= length) k %= length;
    const uint64_t room = length - index;
    return k < room ? index + k : k - room;
}

// y[i] = a[i] + f * (b[i] - a[i]): the difference, its product with f, then
// the sum, each rounded to single precision. y overlaps neither operand; the
// operands may overlap each other. Unrolled four vectors deep, the loop
// keeps the load and store units busy (10 to 20 % faster here).
inline void interpolateRun(float* __restrict y, const float* a, const float* b, float f, uint64_t n) {
#if defined(__GNUC__)
#pragma GCC unroll 4
#endif
    for (uint64_t i = 0; i < n; ++i) {
        const float diff = b[i] - a[i];
        const float scaled = f * diff;
        y[i] = a[i] + scaled;
    }
}

// What one operand reads, output after output: `stored` samples of the ring
// from `slot` on, wrapping at its end, then the block's input from `input`.
struct operandSource {
    const float* ring;
    uint64_t length;
    uint64_t slot;
    uint64_t stored;
    const float* input;

    const float* next() const { return stored != 0 ? ring + slot : input; }

    // How many of the next `wanted` samples lie contiguous from next().
    uint64_t contiguous(uint64_t wanted) const {
        return stored != 0 ? smaller(wanted, smaller(stored, length - slot)) : wanted;
    }

    void advance(uint64_t k) {
        if (stored == 0) {
            input += k;
            return;
        }
        stored -= k;
        slot += k;
        if (slot == length) slot = 0;
    }
};

inline void interpolate(float* y, operandSource a, operandSource b, float f, uint64_t n) {
    while (n != 0) {
        const uint64_t k = b.contiguous(a.contiguous(n));
        interpolateRun(y, a.next(), b.next(), f, k);
        a.advance(k);
        b.advance(k);
        y += k;
        n -= k;
    }
}

// Stores x[0..n) as n steps would (only the last `length` of them survive)
// and returns the new write index.
inline uint64_t ringWrite(float* ring, uint64_t length, uint64_t writeIndex, const float* x, uint64_t n) {
    const uint64_t kept = smaller(n, length);
    const uint64_t skipped = n - kept;
    const uint64_t slot = ringAdvance(ringAdvance(writeIndex, 1, length), skipped, length);
    const uint64_t first = smaller(kept, length - slot);
    memcpy(ring + slot, x + skipped, first * sizeof(float));
    if (kept > first) memcpy(ring, x + skipped + first, (kept - first) * sizeof(float));
    return ringAdvance(writeIndex, n, length);
}

// One line's fixed values for a block, and where its ring stands.
struct blockLine {
    float* ring;
    uint64_t length;
    uint64_t delayInt;
    float delayFrac;
    uint64_t writeIndex;

    // Input samples a block may store before the first output is read
    // without overwriting a sample any of its outputs reads.
    uint64_t gap() const { return length - 1 - delayInt; }

    // Ring slots that output 0 of the next block reads as a and as b, found
    // as the step finds them.
    uint64_t slotA() const {
        const uint64_t w = writeIndex + 1 == length ? 0 : writeIndex + 1;
        return w >= delayInt ? w - delayInt : w + length - delayInt;
    }
    uint64_t slotB() const {
        const uint64_t r = slotA();
        return r != 0 ? r - 1 : length - 1;
    }

    // Any block length; y does not overlap x.
    void readThenStore(const float* x, float* y, uint64_t n) {
        const operandSource a{ring, length, slotA(), delayInt, x};
        const operandSource b{ring, length, slotB(), gap() != 0 ? delayInt + 1 : 0, x};
        interpolate(y, a, b, delayFrac, n);
        writeIndex = ringWrite(ring, length, writeIndex, x, n);
    }

    // n <= gap(); x and y may be the same array.
    void storeThenRead(const float* x, float* y, uint64_t n) {
        const operandSource a{ring, length, slotA(), n, nullptr};
        const operandSource b{ring, length, slotB(), n, nullptr};
        writeIndex = ringWrite(ring, length, writeIndex, x, n);
        interpolate(y, a, b, delayFrac, n);
    }
};

}  // namespace

void delayLineProcessChannel(const delayLineCoeffs* coeffs, delayLineState* state, const float* x, float* y,
                             uint64_t n) {
    if (n == 0) return;
    blockLine line{state->buffer, coeffs->length, coeffs->delayInt, coeffs->delayFrac, state->writeIndex};
    if (x != y) {
        line.readThenStore(x, y, n);
    } else {
        const uint64_t gap = line.gap();
        float staging[stagingSamples];
        while (n != 0) {
            uint64_t k;
            if (n <= gap || gap >= stagingSamples) {
                k = smaller(n, gap);
                line.storeThenRead(x, y, k);
            } else {
                k = smaller(n, stagingSamples);
                memcpy(staging, x, k * sizeof(float));
                line.readThenStore(staging, y, k);
            }
            x += k;
            y += k;
            n -= k;
        }
    }
    state->writeIndex = line.writeIndex;
}
