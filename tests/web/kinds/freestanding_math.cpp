// pow and log for the kinds test core's WebAssembly build, which has no C
// library (formats/web/freestanding/math.h declares them): the core turns
// decibels into a gain with pow(10, dB / 20). Accurate to a few units in the
// last place of a double, which the browser tests need (they hear levels,
// not bits); the shipped module calls neither.
#include <math.h>
#include <stdint.h>
#include <string.h>

namespace {

const double ln2 = 0.69314718055994530942;

// e^x for |x| below about 700: x = k ln 2 + r, |r| <= ln 2 / 2, e^r by its series.
double expOf(double x) {
    const double k = __builtin_floor(x / ln2 + 0.5);
    const double r = x - k * ln2;
    double term = 1.0;
    double sum = 1.0;
    for (int n = 1; n < 24; ++n) {
        term *= r / n;
        sum += term;
    }
    const uint64_t bits = static_cast<uint64_t>(static_cast<int64_t>(k) + 1023) << 52;
    double scale;
    memcpy(&scale, &bits, sizeof scale);
    return sum * scale;
}

}  // namespace

extern "C" double log(double x) {
    if (!(x > 0.0)) return x == 0.0 ? -__builtin_inf() : __builtin_nan("");
    // x = m 2^e, m in [1, 2): ln x = e ln 2 + 2 atanh((m - 1) / (m + 1)).
    uint64_t bits;
    memcpy(&bits, &x, sizeof bits);
    const int e = static_cast<int>((bits >> 52) & 0x7FF) - 1023;
    bits = (bits & 0x000FFFFFFFFFFFFFull) | (1023ull << 52);
    double m;
    memcpy(&m, &bits, sizeof m);
    const double s = (m - 1.0) / (m + 1.0);
    const double s2 = s * s;
    double term = s;
    double sum = 0.0;
    for (int n = 1; n < 60; n += 2) {
        sum += term / n;
        term *= s2;
    }
    return e * ln2 + 2.0 * sum;
}

extern "C" double pow(double base, double exponent) {
    if (exponent == 0.0) return 1.0;
    return expOf(exponent * log(base));
}
