// The delay parameter's unit change, shared by both effect cores so that
// they turn milliseconds into seconds with the same single rounding.
#ifndef VT_DELAY_TIME_H
#define VT_DELAY_TIME_H

// A multiplication by the float nearest 0.001 (bits 3A83126F), not a
// division by 1000: 1000 ms gives exactly 1 s, 1 ms gives 0.0010000000474974513 s.
// A product below the smallest normal float is zero of its sign, as the
// native formats' flush-to-zero mode computes it wherever the value is set
// (a build without that mode, such as WebAssembly, gets the same delay).
inline float delayMillisecondsToSeconds(float ms) {
    const float seconds = ms * 0.001f;
    return seconds < 1.17549435e-38f && seconds > -1.17549435e-38f ? seconds * 0.0f : seconds;
}

// The line's capacity for a longest delay of maxMs milliseconds: a division
// in double precision, so a whole number of seconds (1000 ms, 2000 ms) is
// exactly that many seconds, as the buffer's length must be.
constexpr float delayCapacitySeconds(double maxMs) { return static_cast<float>(maxMs / 1000.0); }

#endif
