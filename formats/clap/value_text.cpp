#include "value_text.h"

#include <string.h>

namespace {

// The text counts hundredths up from 0, with at most four integer digits: a
// row's range lies within 0..9999.99 and ends on a hundredth.
constexpr bool rangesFitText() {
    for (const parameterDef& p : dataParameters) {
        if (p.text != parameterText::hundredths) continue;
        const uint64_t maxHundredths = static_cast<uint64_t>(p.maximum * 100);
        if (p.minimum < 0.0 || maxHundredths != p.maximum * 100 || maxHundredths >= 1000000) return false;
    }
    return true;
}
static_assert(rangesFitText(),
              "parameters.json: the CLAP hundredths text needs ranges within 0..9999.99, in hundredths");

// The unit's longest text, without the zero.
constexpr size_t maxUnitLength = 15;
constexpr bool unitsFitText() {
    for (const parameterDef& p : dataParameters) {
        if (p.text != parameterText::hundredths) continue;
        size_t n = 0;
        while (p.unit[n]) ++n;
        if (n > maxUnitLength) return false;
    }
    return true;
}
static_assert(unitsFitText(), "parameters.json: the CLAP hundredths text takes units of up to 15 characters");

// The integer nearest 100 × ms for 0 <= ms < 10000, exact halves upward.
// Worked out on the double's own integer mantissa: 100 × ms rounded to a
// double first could land on a half that ms is not at, or off one it is at.
uint64_t nearestHundredths(double ms) {
    uint64_t bits;
    memcpy(&bits, &ms, sizeof bits);
    const int exponent = static_cast<int>(bits >> 52);  // the sign bit is clear
    if (exponent == 0) return 0;                        // zero or subnormal
    const uint64_t mantissa = (bits & ((uint64_t{1} << 52) - 1)) | (uint64_t{1} << 52);
    // ms = mantissa × 2^-shift; below 10000 the shift is at least 39, and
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
const char* skipUnit(const char* t, const char* unit) {
    const char* at = t;
    for (const char* u = unit; *u; ++u, ++at)
        if (lowerCase(*at) != lowerCase(*u)) return t;
    return at;
}

// Decimal places read: 10^12 × 1000 ms still fits the 53 bits a double
// holds exactly, so one division rounds the number once.
constexpr uint64_t placesScale = 1000000000000;

}  // namespace

bool clapValueText(const parameterDef& row, double value, char* text, uint32_t capacity) {
    const uint64_t hundredths = nearestHundredths(parameterPlainFromHostValue(row, value));
    char shown[sizeof "9999.99 " + maxUnitLength];
    size_t length = 0;
    const uint64_t whole = hundredths / 100;
    uint64_t scale = 1;
    while (scale * 10 <= whole) scale *= 10;
    for (; scale > 0; scale /= 10) shown[length++] = static_cast<char>('0' + whole / scale % 10);
    shown[length++] = '.';
    shown[length++] = static_cast<char>('0' + hundredths / 10 % 10);
    shown[length++] = static_cast<char>('0' + hundredths % 10);
    // After the number: a space and the unit, the zero included.
    shown[length++] = ' ';
    for (const char* u = row.unit; *u; ++u) shown[length++] = *u;
    shown[length++] = 0;
    if (length > capacity) return false;
    memcpy(text, shown, length);
    return true;
}

bool clapValueFromText(const parameterDef& row, const char* text, double* value) {
    const uint64_t maxWhole = static_cast<uint64_t>(row.maximum);
    const char* t = skipSpaces(text);
    const bool negative = *t == '-';
    if (*t == '-' || *t == '+') ++t;
    bool digits = false;
    // The integer part stops growing once it is above the range.
    uint64_t whole = 0;
    for (; isDigit(*t); ++t) {
        digits = true;
        if (whole <= maxWhole) whole = whole * 10 + static_cast<uint64_t>(*t - '0');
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
    t = skipSpaces(skipUnit(skipSpaces(t), row.unit));
    if (*t != 0) return false;

    double plain;
    if (negative)  // below the range, -0 included
        plain = row.minimum;
    else if (whole > maxWhole)
        plain = row.maximum;
    else
        plain = parameterClampPlain(
            row, static_cast<double>(whole * denominator + fraction) / static_cast<double>(denominator));
    *value = plain;
    return true;
}
