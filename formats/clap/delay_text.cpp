#include "delay_text.h"

#include <string.h>

#include "delay_parameter.h"

namespace {

// The text counts hundredths of a millisecond up from 0, with at most four
// integer digits.
static_assert(dataDelayMinMs == 0.0, "the text carries no sign");
constexpr uint64_t maxHundredths = static_cast<uint64_t>(dataDelayMaxMs * 100);
static_assert(maxHundredths == dataDelayMaxMs * 100 && maxHundredths < 1000000, "0..9999.99 ms");
constexpr uint64_t maxWholeMs = maxHundredths / 100;

// After the number: a space and the unit, the zero included.
constexpr char unitText[] = " " VT_DELAY_PARAM_UNITS;

// The integer nearest 100 × ms for 0 <= ms <= 1000, exact halves upward.
// Worked out on the double's own integer mantissa: 100 × ms rounded to a
// double first could land on a half that ms is not at, or off one it is at.
uint64_t nearestHundredths(double ms) {
    uint64_t bits;
    memcpy(&bits, &ms, sizeof bits);
    const int exponent = static_cast<int>(bits >> 52);  // the sign bit is clear
    if (exponent == 0) return 0;                        // zero or subnormal
    const uint64_t mantissa = (bits & ((uint64_t{1} << 52) - 1)) | (uint64_t{1} << 52);
    // ms = mantissa × 2^-shift; up to 1000 ms the shift is at least 43, and
    // mantissa × 100 stays below 2^60.
    const int shift = 1075 - exponent;
    if (shift >= 63) return 0;  // below 2^-10 ms, far under half a hundredth
    return (mantissa * 100 + (uint64_t{1} << (shift - 1))) >> shift;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

const char* skipSpaces(const char* t) {
    while (*t == ' ' || *t == '\t') ++t;
    return t;
}

char lowerCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The text after the unit, in any case, at t; t itself when the unit is not there.
const char* skipUnit(const char* t) {
    const char* at = t;
    for (const char* u = VT_DELAY_PARAM_UNITS; *u; ++u, ++at)
        if (lowerCase(*at) != lowerCase(*u)) return t;
    return at;
}

// Decimal places read: 10^12 × 1000 ms still fits the 53 bits a double
// holds exactly, so one division rounds the number once.
constexpr uint64_t placesScale = 1000000000000;

}  // namespace

bool clapDelayTextFromValue(double value, char* text, uint32_t capacity) {
    const uint64_t hundredths = nearestHundredths(delayPlainFromHostValue(value));
    char shown[sizeof "9999.99" - 1 + sizeof unitText];
    size_t length = 0;
    const uint64_t whole = hundredths / 100;
    uint64_t scale = 1;
    while (scale * 10 <= whole) scale *= 10;
    for (; scale > 0; scale /= 10) shown[length++] = static_cast<char>('0' + whole / scale % 10);
    shown[length++] = '.';
    shown[length++] = static_cast<char>('0' + hundredths / 10 % 10);
    shown[length++] = static_cast<char>('0' + hundredths % 10);
    memcpy(shown + length, unitText, sizeof unitText);
    length += sizeof unitText;
    if (length > capacity) return false;
    memcpy(text, shown, length);
    return true;
}

bool clapDelayValueFromText(const char* text, double* value) {
    const char* t = skipSpaces(text);
    const bool negative = *t == '-';
    if (*t == '-' || *t == '+') ++t;
    bool digits = false;
    // The integer part stops growing once it is above the range.
    uint64_t whole = 0;
    for (; isDigit(*t); ++t) {
        digits = true;
        if (whole <= maxWholeMs) whole = whole * 10 + static_cast<uint64_t>(*t - '0');
    }
    // The decimal places as fraction / denominator.
    uint64_t fraction = 0, denominator = 1;
    if (*t == '.') {
        for (++t; isDigit(*t); ++t) {
            digits = true;
            if (denominator == placesScale) continue;
            fraction = fraction * 10 + static_cast<uint64_t>(*t - '0');
            denominator *= 10;
        }
    }
    if (!digits) return false;
    t = skipSpaces(skipUnit(skipSpaces(t)));
    if (*t != 0) return false;

    double ms;
    if (negative)  // below the range, -0 included
        ms = dataDelayMinMs;
    else if (whole > maxWholeMs)
        ms = dataDelayMaxMs;
    else
        ms = delayClampPlain(static_cast<double>(whole * denominator + fraction) /
                             static_cast<double>(denominator));
    *value = ms;
    return true;
}
