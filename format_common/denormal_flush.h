// Flush-to-zero (MXCSR bit 15) and denormals-are-zero (bit 6) for the span
// of one process call. On exit only those two bits get their entry values
// back; every other bit, the exception flags raised during the call
// included, stays as the call leaves it. Writing the register is the dearest
// step of a short call, so a thread that already runs with both bits set,
// as most hosts' audio threads do, sees no write at all: it would change
// nothing.
#ifndef VT_DENORMAL_FLUSH_H
#define VT_DENORMAL_FLUSH_H

#include <xmmintrin.h>

enum : unsigned int {
    mxcsrFlushToZero = 0x8000u,
    mxcsrDenormalsAreZero = 0x0040u,
    mxcsrDenormalBits = mxcsrFlushToZero | mxcsrDenormalsAreZero
};

// The entry value of the two bits, for denormalFlushEnd.
inline unsigned int denormalFlushBegin() {
    const unsigned int entry = _mm_getcsr();
    const unsigned int entryBits = entry & mxcsrDenormalBits;
    if (entryBits != mxcsrDenormalBits) _mm_setcsr(entry | mxcsrDenormalBits);
    return entryBits;
}

inline void denormalFlushEnd(unsigned int entryBits) {
    if (entryBits != mxcsrDenormalBits) _mm_setcsr((_mm_getcsr() & ~mxcsrDenormalBits) | entryBits);
}

#endif
