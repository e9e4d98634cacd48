// The delay parameter's unit change, shared by both effect cores so that
// they turn milliseconds into seconds with the same single rounding.
#ifndef VT_DELAY_TIME_H
#define VT_DELAY_TIME_H

// A multiplication by the float nearest 0.001 (bits 3A83126F), not a
// division by 1000: 1000 ms gives exactly 1 s, 1 ms gives 0.0010000000474974513 s.
inline float delayMillisecondsToSeconds(float ms) { return ms * 0.001f; }

// The line's capacity for a longest delay of maxMs milliseconds: a division
// in double precision, so a whole number of seconds (1000 ms, 2000 ms) is
// exactly that many seconds, as the buffer's length must be.
constexpr float delayCapacitySeconds(double maxMs) { return static_cast<float>(maxMs / 1000.0); }

#endif
