// The two functions of <math.h> the parameter table names, for the
// freestanding WebAssembly build, which has no C library: the log mapping of
// the normalized scale uses them. The browser's controls carry plain values,
// so the module never maps a normalized one and never calls them; a call
// that appeared would fail the link rather than run without them (a test
// core that needs them brings its own).
#ifndef VT_FREESTANDING_MATH_H
#define VT_FREESTANDING_MATH_H

extern "C" {
double pow(double base, double exponent);
double log(double x);
}

// A float's magnitude, WebAssembly's own instruction (f32.abs).
inline float fabsf(float x) { return __builtin_fabsf(x); }

#endif
