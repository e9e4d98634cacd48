// Rounding of single-precision floats by their bit pattern, so the delay line
// needs no math library and rounds the same on every compiler and platform.
// truncFloat, ceilFloat and floorFloat are exact for every finite float.
#ifndef VT_FLOAT_ROUNDING_H
#define VT_FLOAT_ROUNDING_H

#include <stdint.h>
#include <string.h>

inline uint32_t floatBits(float v) {
    uint32_t bits;
    memcpy(&bits, &v, sizeof bits);
    return bits;
}

inline float floatFromBits(uint32_t bits) {
    float v;
    memcpy(&v, &bits, sizeof v);
    return v;
}

const uint32_t floatSignBit = 0x80000000u;

// Toward zero. Magnitudes below 1 become a zero of the same sign; from 2^23
// up (and inf, NaN) the value is already whole and passes unchanged; in
// between, the fraction bits of the mantissa are cleared.
inline float truncFloat(float v) {
    const uint32_t bits = floatBits(v);
    const int32_t exponent = static_cast<int32_t>((bits >> 23) & 0xFFu);
    int32_t fractionBits = 150 - exponent;
    if (fractionBits < 0) fractionBits = 0;
    if (fractionBits > 23) fractionBits = 23;
    uint32_t mask = exponent >= 127 ? 0xFFFFFFFFu : floatSignBit;
    mask &= ~((1u << fractionBits) - 1u);
    return floatFromBits(bits & mask);
}

// Toward +inf: a positive value that lost a fraction goes one up.
// Values in (-1, 0) give +0.
inline float ceilFloat(float v) {
    const float t = truncFloat(v);
    const bool roundedDown = (floatBits(t - v) & floatSignBit) != 0;
    const bool positive = (floatBits(v) & floatSignBit) == 0;
    return roundedDown && positive ? t + 1.0f : t + 0.0f;
}

// Toward -inf: a negative value that lost a fraction goes one down.
inline float floorFloat(float v) {
    const float t = truncFloat(v);
    const bool roundedUp = (floatBits(v - t) & floatSignBit) != 0;
    const bool negative = (floatBits(v) & floatSignBit) != 0;
    return roundedUp && negative ? t - 1.0f : t - 0.0f;
}

// Float to unsigned 64-bit, truncating toward zero, exact over [0, 2^64):
// the upper half goes through the signed conversion after taking 2^63 off,
// which is exact because a float that large has no bits below 2^40.
// NaN and negatives give 0 and values from 2^64 up give the largest value,
// so no input reaches an undefined conversion.
inline uint64_t floatToUint64(float v) {
    const float two63 = 9223372036854775808.0f;
    const float two64 = 18446744073709551616.0f;
    if (!(v >= 0.0f)) return 0;
    if (v < two63) return static_cast<uint64_t>(static_cast<int64_t>(v));
    if (v < two64) return static_cast<uint64_t>(static_cast<int64_t>(v - two63)) | (UINT64_C(1) << 63);
    return UINT64_MAX;
}

#endif
