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
// reads every operand from there. Blocks of a few samples go through the
// step itself, where the bookkeeping would cost more than it saves.
#include <string.h>

#include "delay_line.h"
#include "delay_line_step.h"
#include "delay_line_kernels.h"
#include "interpolate_run.h"

namespace {

const uint64_t stagingSamples = delayLineStagingSamples;
const uint64_t shortBlockSamples = delayLineShortBlockSamples;
const uint64_t storeFirstMinDelay = delayLineStoreFirstMinDelay;
const uint64_t storeFirstMaxBlock = delayLineStoreFirstMaxBlock;

inline uint64_t smaller(uint64_t a, uint64_t b) { return a < b ? a : b; }

// index + k, wrapped into [0, length). No division for the usual short step.
inline uint64_t ringAdvance(uint64_t index, uint64_t k, uint64_t length) {
    if (k >= length) k %= length;
    const uint64_t room = length - index;
    return k < room ? index + k : k - room;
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

inline void interpolate(interpolateRunFn run, float* y, operandSource a, operandSource b, float f,
                        uint64_t n) {
    while (n != 0) {
        const uint64_t k = b.contiguous(a.contiguous(n));
        run(y, a.next(), b.next(), f, k);
        a.advance(k);
        b.advance(k);
        y += k;
        n -= k;
    }
}

// Stores x[0..n) as n steps would (only the last `length` of them survive)
// and returns the new write index.
inline uint64_t ringWrite(float* ring, uint64_t length, uint64_t writeIndex, const float* x, uint64_t n) {
    if (n == 0) return writeIndex;
    const uint64_t kept = smaller(n, length);
    const uint64_t skipped = n - kept;
    const uint64_t next = writeIndex + 1 == length ? 0 : writeIndex + 1;
    const uint64_t slot = skipped != 0 ? ringAdvance(next, skipped, length) : next;
    const uint64_t first = smaller(kept, length - slot);
    memcpy(ring + slot, x + skipped, first * sizeof(float));
    if (kept == first) return slot + kept - 1;
    memcpy(ring, x + skipped + first, (kept - first) * sizeof(float));
    return kept - first - 1;
}

// One line's fixed values for a block, where its ring stands, and the
// build of the interpolation kernel it runs.
struct blockLine {
    interpolateRunFn run;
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

    // Any block length; y does not overlap x. A block no longer than the
    // delay whose operands do not wrap (the usual case at host block sizes)
    // is one run, without the run bookkeeping. A short block whose operands
    // would change from the ring to the input part way (a delay shorter than
    // the block) is stored first when it fits, so they all lie in the ring:
    // one run instead of three. Not with a delay of a few samples, whose
    // reads would wait for the copy's stores to complete, nor for longer
    // blocks, where the extra reads through the cache cost more (measured).
    void readThenStore(const float* x, float* y, uint64_t n) {
        const uint64_t a = slotA();
        const uint64_t b = slotB();
        const bool bStored = gap() != 0;
        if (n <= delayInt && a + n <= length && (!bStored || b + n <= length)) {
            run(y, ring + a, bStored ? ring + b : x, delayFrac, n);
        } else if (n > delayInt && delayInt >= storeFirstMinDelay && n <= storeFirstMaxBlock && n <= gap()) {
            storeThenRead(x, y, n);
            return;
        } else {
            interpolate(run, y, operandSource{ring, length, a, delayInt, x},
                        operandSource{ring, length, b, bStored ? delayInt + 1 : 0, x}, delayFrac, n);
        }
        writeIndex = ringWrite(ring, length, writeIndex, x, n);
    }

    // n <= gap(); x and y may be the same array.
    void storeThenRead(const float* x, float* y, uint64_t n) {
        const uint64_t a = slotA();
        const uint64_t b = slotB();
        writeIndex = ringWrite(ring, length, writeIndex, x, n);
        if (a + n <= length && b + n <= length)
            run(y, ring + a, ring + b, delayFrac, n);
        else
            interpolate(run, y, operandSource{ring, length, a, n, nullptr},
                        operandSource{ring, length, b, n, nullptr}, delayFrac, n);
    }
};

// The usual block: input and output apart, no longer than the delay, with
// both operands stored and neither they nor the input's copy reaching the
// ring's end. One run and one copy, as readThenStore's first case and
// ringWrite do it, without their other cases' tests. False, with nothing
// done, for every other block.
inline bool processPlainBlock(interpolateRunFn run, const delayLineCoeffs* coeffs, delayLineState* state,
                              const float* x, float* y, uint64_t n) {
    const uint64_t length = coeffs->length;
    const uint64_t delayInt = coeffs->delayInt;
    const uint64_t w = state->writeIndex + 1 == length ? 0 : state->writeIndex + 1;
    const uint64_t a = w >= delayInt ? w - delayInt : w + length - delayInt;
    if (x == y || n < shortBlockSamples || n > delayInt || delayInt + 1 >= length || a == 0 || a + n > length ||
        w + n > length)
        return false;
    float* const ring = state->buffer;
    run(y, ring + a, ring + a - 1, coeffs->delayFrac, n);
    memcpy(ring + w, x, n * sizeof(float));
    state->writeIndex = w + n - 1;
    return true;
}

// Runs a block of one channel with the given kernel build. Kept out of
// line: its staging array and its many cases would otherwise give the plain
// block's path their stack frame and register saves.
#if defined(__GNUC__)
__attribute__((noinline))
#endif
void processChannel(interpolateRunFn run, const delayLineCoeffs* coeffs, delayLineState* state,
                    const float* x, float* y, uint64_t n) {
    if (n < shortBlockSamples) {
        uint64_t writeIndex = state->writeIndex;
        for (uint64_t i = 0; i < n; ++i)
            y[i] = delayLineStep(state->buffer, coeffs->length, coeffs->delayInt, coeffs->delayFrac,
                                 writeIndex, x[i]);
        state->writeIndex = writeIndex;
        return;
    }
    blockLine line{
        run, state->buffer, coeffs->length, coeffs->delayInt, coeffs->delayFrac, state->writeIndex};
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

}  // namespace

void delayLineProcessChannel(const delayLineCoeffs* coeffs, delayLineState* state, const float* x, float* y,
                             uint64_t n) {
    if (!processPlainBlock(interpolateRunInUse, coeffs, state, x, y, n))
        processChannel(interpolateRunInUse, coeffs, state, x, y, n);
}

void delayLineProcessChannelWith(delayLineKernel kernel, const delayLineCoeffs* coeffs, delayLineState* state,
                                 const float* x, float* y, uint64_t n) {
    const interpolateRunFn run = interpolateRunFor(kernel);
    if (!processPlainBlock(run, coeffs, state, x, y, n)) processChannel(run, coeffs, state, x, y, n);
}
