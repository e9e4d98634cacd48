// Sets MXCSR bits for the lifetime of a scope and restores the register after,
// so a test can run code under flush-to-zero and denormals-are-zero as the
// component's processing call does.
#ifndef VT_TEST_MXCSR_GUARD_H
#define VT_TEST_MXCSR_GUARD_H

#include <xmmintrin.h>

const unsigned mxcsrFlushToZero = 0x8000;
const unsigned mxcsrDenormalsAreZero = 0x40;

class mxcsrGuard {
  public:
    explicit mxcsrGuard(unsigned bits) : saved_(_mm_getcsr()) { _mm_setcsr(saved_ | bits); }
    ~mxcsrGuard() { _mm_setcsr(saved_); }
    mxcsrGuard(const mxcsrGuard&) = delete;
    mxcsrGuard& operator=(const mxcsrGuard&) = delete;

  private:
    unsigned saved_;
};

#endif
