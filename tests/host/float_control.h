// The calling thread's floating-point control and exception flags, as a host
// sets and sees them around a process call, on x86-64 and ARM64:
//   control  x86-64 MXCSR without its flag bits; ARM64 FPCR
//   flags    x86-64 MXCSR bits 0..5;              ARM64 FPSR
// kFlushBits are the bits that flush denormals to zero (MXCSR FTZ and DAZ,
// FPCR FZ); kFlushModes lists every combination of them, none first.
#ifndef VT_TEST_HOST_FLOAT_CONTROL_H
#define VT_TEST_HOST_FLOAT_CONTROL_H

#include <stdint.h>

#if defined(__x86_64__) || defined(_M_X64)
#include <xmmintrin.h>
#endif

namespace vthost {

#if defined(__x86_64__) || defined(_M_X64)

constexpr uint64_t kFlushToZero = 0x8000, kDenormalsAreZero = 0x0040;
constexpr uint64_t kFlushBits = kFlushToZero | kDenormalsAreZero;
constexpr uint64_t kFlushModes[] = {0, kFlushToZero, kDenormalsAreZero, kFlushBits};
constexpr uint64_t kInvalidFlag = 0x0001;
constexpr uint64_t kFlagBits = 0x003F;

inline uint64_t floatControl() { return _mm_getcsr() & ~kFlagBits; }
inline uint64_t floatFlags() { return _mm_getcsr() & kFlagBits; }
inline void setFloatControl(uint64_t control) {
    _mm_setcsr(static_cast<unsigned>((control & ~kFlagBits) | (_mm_getcsr() & kFlagBits)));
}
inline void setFloatFlags(uint64_t flags) {
    _mm_setcsr(static_cast<unsigned>((_mm_getcsr() & ~kFlagBits) | (flags & kFlagBits)));
}

#elif defined(__aarch64__)

constexpr uint64_t kFlushToZero = uint64_t(1) << 24;
constexpr uint64_t kFlushBits = kFlushToZero;
constexpr uint64_t kFlushModes[] = {0, kFlushToZero};
constexpr uint64_t kInvalidFlag = 0x0001;  // FPSR IOC

inline uint64_t floatControl() {
    uint64_t v;
    __asm__ __volatile__("mrs %0, fpcr" : "=r"(v));
    return v;
}
inline uint64_t floatFlags() {
    uint64_t v;
    __asm__ __volatile__("mrs %0, fpsr" : "=r"(v));
    return v;
}
inline void setFloatControl(uint64_t control) { __asm__ __volatile__("msr fpcr, %0" : : "r"(control)); }
inline void setFloatFlags(uint64_t flags) { __asm__ __volatile__("msr fpsr, %0" : : "r"(flags)); }

#else
#error "float_control.h: no floating-point control known for this processor"
#endif

// Sets control bits for the lifetime of a scope and puts the control
// register back after, so a test can run code under flush-to-zero as the
// component's processing call does.
class floatControlGuard {
  public:
    explicit floatControlGuard(uint64_t bits) : saved_(floatControl()) { setFloatControl(saved_ | bits); }
    ~floatControlGuard() { setFloatControl(saved_); }
    floatControlGuard(const floatControlGuard&) = delete;
    floatControlGuard& operator=(const floatControlGuard&) = delete;

  private:
    uint64_t saved_;
};

}  // namespace vthost

#endif
