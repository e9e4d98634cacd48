// Denormals flushed to zero for the span of one process call, by the bits of
// the processor's floating-point control register:
//   x86-64  MXCSR: flush-to-zero (bit 15) and denormals-are-zero (bit 6);
//   ARM64   FPCR: FZ (bit 24), which flushes denormal inputs and results of
//           single and double precision alike (there is no second bit).
// On exit only those bits get their entry values back; every other bit stays
// as the call leaves it (on x86-64 the exception flags raised during the call
// share the register; ARM64 keeps them in FPSR, which is never written here).
// Writing the register is the dearest step of a short call, so a thread that
// already runs with the bits set, as most hosts' audio threads do, sees no
// write at all: it would change nothing.
#ifndef VT_DENORMAL_FLUSH_H
#define VT_DENORMAL_FLUSH_H

#if defined(__x86_64__) || defined(_M_X64)
#include <xmmintrin.h>

enum : unsigned int {
    mxcsrFlushToZero = 0x8000u,
    mxcsrDenormalsAreZero = 0x0040u,
    denormalFlushBits = mxcsrFlushToZero | mxcsrDenormalsAreZero
};

inline unsigned int denormalControlRead() { return _mm_getcsr(); }
inline void denormalControlWrite(unsigned int value) { _mm_setcsr(value); }

#elif defined(__aarch64__)
#include <stdint.h>

enum : unsigned int { fpcrFlushToZero = 1u << 24, denormalFlushBits = fpcrFlushToZero };

// FPCR's upper 32 bits are reserved and read as zero.
inline unsigned int denormalControlRead() {
    uint64_t fpcr;
    __asm__ __volatile__("mrs %0, fpcr" : "=r"(fpcr));
    return static_cast<unsigned int>(fpcr);
}
inline void denormalControlWrite(unsigned int value) {
    const uint64_t fpcr = value;
    __asm__ __volatile__("msr fpcr, %0" : : "r"(fpcr));
}

#else
#error "denormal_flush.h: no flush-to-zero control known for this processor"
#endif

// The entry value of the flush bits, for denormalFlushEnd.
inline unsigned int denormalFlushBegin() {
    const unsigned int entry = denormalControlRead();
    const unsigned int entryBits = entry & denormalFlushBits;
    if (entryBits != denormalFlushBits) denormalControlWrite(entry | denormalFlushBits);
    return entryBits;
}

inline void denormalFlushEnd(unsigned int entryBits) {
    if (entryBits != denormalFlushBits)
        denormalControlWrite((denormalControlRead() & ~denormalFlushBits) | entryBits);
}

// The flush for the span of a scope: every format's processing call opens one.
class denormalFlushScope {
  public:
    denormalFlushScope() : entryBits_(denormalFlushBegin()) {}
    ~denormalFlushScope() { denormalFlushEnd(entryBits_); }
    denormalFlushScope(const denormalFlushScope&) = delete;
    denormalFlushScope& operator=(const denormalFlushScope&) = delete;

  private:
    unsigned int entryBits_;
};

#endif
