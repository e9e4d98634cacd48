"""The delay line's output, computed independently in single precision.

y[n] = a + f * (b - a) with a = x[n - D], b = x[n - D - 1], from a cleared
line; D = floor(fs * d), f = fs * d - D, d = ms * 0.001 in binary32. Every
operation is rounded to binary32 (a double result of one +, - or * of two
binary32 values rounds to the same binary32 as the single-precision
operation), and denormal inputs and results count as zero, as they do with
flush-to-zero and denormals-are-zero set while the module processes.
"""
import math
import struct

SMALLEST_NORMAL = 2.0 ** -126


def f32(x):
    """x rounded to the nearest binary32."""
    return struct.unpack("<f", struct.pack("<f", x))[0]


def ftz(x):
    return 0.0 if abs(x) < SMALLEST_NORMAL else x


def effect_ms_from_normalized(normalized):
    """The component's plain value for a normalized value from the host:
    1000 * v in double precision, clamped to 0..1000, stored as binary32."""
    plain = 1000.0 * normalized + 0.0
    return f32(min(1000.0, max(0.0, plain)))


def delay_in_samples(fs, ms):
    """(D, f) for a delay of ms milliseconds at sample rate fs."""
    d = f32(f32(ms) * f32(0.001))
    v = f32(f32(fs) * d)
    whole = math.floor(v)
    return whole, f32(v - whole)


def delay_line(x, fs, ms):
    """The output for input x (binary32 values) from a cleared line."""
    whole, frac = delay_in_samples(fs, ms)
    y = []
    for n in range(len(x)):
        a = ftz(x[n - whole]) if n - whole >= 0 else 0.0
        b = ftz(x[n - whole - 1]) if n - whole - 1 >= 0 else 0.0
        diff = ftz(f32(b - a))
        y.append(ftz(f32(a + ftz(f32(frac * diff)))))
    return y
