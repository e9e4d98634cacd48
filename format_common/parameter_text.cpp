// The decimals and labels text rules. Numbers are written and read digit by
// digit, not through printf or strtod, which follow the C locale a host may
// have set (a decimal comma) and may allocate.
#include "parameter_text.h"

#include <stdint.h>
#include <string.h>

namespace {

// The decimals shown at most, and 10^d for each.
constexpr int kMaxDecimals = 6;
constexpr uint64_t kPowerOf10[kMaxDecimals + 1] = {1, 10, 100, 1000, 10000, 100000, 1000000};
// The scaled magnitudes written: below 2^53, where a double still holds every
// whole number, so every digit shown is one the value has.
constexpr uint64_t kScaledLimit = uint64_t(1) << 53;

// round(|value| x 10^decimals), halves away from zero, from the double's
// exact value: |value| = mantissa x 2^e, so the product is
// mantissa x 5^decimals x 2^(e + decimals), a whole number of at most 67 bits
// (kept in two words) shifted. A product in double arithmetic would round
// first and turn 0.15 (0.1499999...) into 1.5. false at kScaledLimit or more.
bool scaledRound(double value, int decimals, uint64_t* scaled) {
    // The double's fields by hand, not frexp: the modules link no maths library.
    uint64_t bits = 0;
    memcpy(&bits, &value, sizeof bits);
    const int biased = static_cast<int>(bits >> 52) & 0x7FF;  // without the sign
    if (biased == 0x7FF) return false;                        // infinite or NaN
    uint64_t mantissa = bits & ((uint64_t{1} << 52) - 1);
    int exponent = -1074;  // |value| = mantissa x 2^exponent
    if (biased != 0) mantissa |= uint64_t{1} << 52, exponent = biased - 1075;
    if (mantissa == 0) {
        *scaled = 0;
        return true;
    }
    const uint64_t five = kPowerOf10[decimals] >> decimals;  // 5^decimals, below 2^14
    const uint64_t low = (mantissa & 0xFFFFFFFFu) * five;
    const uint64_t high = (mantissa >> 32) * five;
    const uint64_t productLow = low + (high << 32);
    const uint64_t productHigh = (high >> 32) + (productLow < low ? 1 : 0);
    const int shift = exponent + decimals;
    if (shift >= 0) {  // a whole number already
        if (productHigh != 0 || shift >= 53 || productLow >= (kScaledLimit >> shift)) return false;
        *scaled = productLow << shift;
        return true;
    }
    // Keep one bit below the point, add it, drop it: floor(x + 1/2).
    const int cut = -shift - 1;
    uint64_t halves = 0;
    if (cut >= 128) {
        halves = 0;
    } else if (cut >= 64) {
        halves = productHigh >> (cut - 64);
    } else if (cut == 0) {
        if (productHigh != 0) return false;
        halves = productLow;
    } else {
        if ((productHigh >> cut) != 0) return false;
        halves = (productLow >> cut) | (productHigh << (64 - cut));
    }
    if (halves >= 2 * kScaledLimit) return false;
    *scaled = (halves + 1) >> 1;
    return *scaled < kScaledLimit;
}

// Appends to text[0..capacity), keeping room for the zero; what does not fit
// is dropped and remembered.
struct textWriter {
    char* text;
    size_t capacity;
    size_t length;
    bool fits;

    void put(char c) {
        if (length + 1 < capacity)
            text[length++] = c;
        else
            fits = false;
    }
    void put(const char* s) {
        while (*s) put(*s++);
    }
    // Terminates the text, or leaves "" when it did not fit.
    bool finish() {
        if (capacity == 0) return false;
        text[fits ? length : 0] = 0;
        return fits;
    }
};

// scaled / 10^decimals with its point, at least one digit before it.
void putScaled(textWriter& out, uint64_t scaled, int decimals) {
    char digits[24];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + scaled % 10);
        scaled /= 10;
    } while (scaled != 0 || count <= decimals);
    for (int i = count - 1; i >= 0; --i) {
        out.put(digits[i]);
        if (i == decimals && decimals > 0) out.put('.');
    }
}

bool putDecimals(textWriter& out, const parameterDef& p, double value) {
    uint64_t scaled = 0;
    if (p.decimals < 0 || p.decimals > kMaxDecimals || !scaledRound(value, p.decimals, &scaled)) return false;
    if (scaled != 0 && value < 0)
        out.put('-');  // a value that rounds to zero shows no sign: "0.0", never "-0.0"
    else if (scaled != 0 && p.textSign)
        out.put('+');
    putScaled(out, scaled, p.decimals);
    if (p.textUnit && p.unit && p.unit[0]) {
        out.put(' ');
        out.put(p.unit);
    }
    return true;
}

// The label count of a labels row: one more than its steps.
int labelCount(const parameterDef& p) { return parameterStepCount(p) + 1; }

bool putLabel(textWriter& out, const parameterDef& p, double value) {
    const double index = value - p.minimum;  // a whole number: value is snapped
    if (!(index >= 0 && index < labelCount(p))) return false;
    out.put(parameterLabel(p, static_cast<int>(index)));
    return true;
}

constexpr bool isBlank(char c) { return c == ' ' || c == '\t'; }
constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }
constexpr char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// [begin, end) is the word in any case (ASCII letters folded, other bytes,
// UTF-8 among them, as they are).
bool sameInAnyCase(const char* begin, const char* end, const char* word) {
    for (; begin < end; ++begin, ++word)
        if (*word == 0 || lowerAscii(*begin) != lowerAscii(*word)) return false;
    return *word == 0;
}

// The index of the label [begin, end) names, or -1.
int labelIndex(const parameterDef& p, const char* begin, const char* end) {
    for (int i = 0; i < labelCount(p); ++i)
        if (sameInAnyCase(begin, end, parameterLabel(p, i))) return i;
    if (p.type == parameterType::boolean) {
        static const char* const words[][2] = {{"off", "on"}, {"false", "true"}, {"no", "yes"}};
        for (const auto& pair : words)
            for (int i = 0; i < 2; ++i)
                if (sameInAnyCase(begin, end, pair[i])) return i;
    }
    return -1;
}

// A typed number: its digits as a whole number and a power of ten.
struct typedNumber {
    bool negative = false;
    bool point = false;
    uint64_t digits = 0;
    int exponent = 0;
};

// Digits kept: up to 19 (one more always fits in 64 bits while the number
// is below 10^18), more than a double holds. Digits past them only move the power of ten, which
// stays within ±kExponentLimit: past it the value is infinite or zero anyway.
constexpr uint64_t kDigitsLimit = 1000000000000000000u;
constexpr int kExponentLimit = 400;

// Reads [sign]digits[.digits] from cursor up to end; false with no digit.
bool readNumber(const char*& cursor, const char* end, typedNumber* number) {
    if (cursor < end && (*cursor == '+' || *cursor == '-')) number->negative = *cursor++ == '-';
    bool anyDigit = false;
    for (; cursor < end && isDigit(*cursor); ++cursor, anyDigit = true) {
        if (number->digits < kDigitsLimit)
            number->digits = number->digits * 10 + static_cast<uint64_t>(*cursor - '0');
        else if (number->exponent < kExponentLimit)
            ++number->exponent;
    }
    if (cursor < end && *cursor == '.') {
        number->point = true;
        for (++cursor; cursor < end && isDigit(*cursor); ++cursor, anyDigit = true) {
            if (number->digits < kDigitsLimit && number->exponent > -kExponentLimit) {
                number->digits = number->digits * 10 + static_cast<uint64_t>(*cursor - '0');
                --number->exponent;
            }
        }
    }
    return anyDigit;
}

// digits x 10^exponent: exact to the last bit where digits is below 2^53 and
// the power at most 22 (one correctly rounded product or quotient of exact
// doubles), within a few units in the last place beyond.
double valueOf(const typedNumber& number) {
    static constexpr double exact[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    double value = static_cast<double>(number.digits);
    int exponent = number.exponent;
    for (; exponent > 22; exponent -= 22) value *= 1e22;
    for (; exponent < -22; exponent += 22) value /= 1e22;
    value = exponent >= 0 ? value * exact[exponent] : value / exact[-exponent];
    return number.negative ? -value : value;
}

}  // namespace

bool parameterTextFromPlain(const parameterDef& p, double plain, char* text, size_t capacity) {
    textWriter out{text, capacity, 0, true};
    const double value = parameterPlainFromHostValue(p, plain);
    bool shown = false;
    if (p.text == parameterText::decimals)
        shown = putDecimals(out, p, value);
    else if (p.text == parameterText::labels)
        shown = putLabel(out, p, value);
    if (!shown) out.fits = false;
    return out.finish();
}

bool parameterPlainFromText(const parameterDef& p, const char* text, double* plain) {
    if (p.text == parameterText::hundredths) return false;
    const char* begin = text;
    while (isBlank(*begin)) ++begin;
    const char* end = begin;
    while (*end) ++end;
    while (end > begin && isBlank(end[-1])) --end;

    const bool labels = p.text == parameterText::labels;
    if (labels) {
        const int index = labelIndex(p, begin, end);
        if (index >= 0) {
            *plain = parameterPlainFromHostValue(p, p.minimum + index);
            return true;
        }
    }
    typedNumber number;
    const char* cursor = begin;
    if (!readNumber(cursor, end, &number)) return false;
    if (labels && number.point) return false;  // an index is a whole number
    while (cursor < end && isBlank(*cursor)) ++cursor;
    if (cursor < end && !(p.unit && sameInAnyCase(cursor, end, p.unit))) return false;
    *plain = parameterPlainFromHostValue(p, valueOf(number));
    return true;
}
