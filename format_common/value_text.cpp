#include "value_text.h"

namespace {

// The scale steps down by multiplying with the float nearest one tenth, never
// by dividing by ten; the second decimal divides by the product tenth × tenth,
// which is not the float nearest one hundredth. Shown texts depend on exactly
// these roundings.
constexpr double tenth = 0.1;
constexpr double tenthOfTenth = tenth * tenth;
static_assert(tenthOfTenth == 0.010000000000000002, "0.1 x 0.1 in binary64");

constexpr char16_t minusSign = 0x2D;
constexpr char16_t decimalPoint = 0x2E;
constexpr char16_t digitZero = 0x30;

// A quotient cut toward zero to the digit it gives. Quotients here lie within
// a digit's range; a NaN (from a NaN value) gives 0.
int cutDigit(double quotient) { return quotient == quotient ? static_cast<int>(quotient) : 0; }

bool isDigit(char16_t unit) { return unit >= 0x30 && unit <= 0x39; }

// "inf" after the sign, if one was written; short enough for any position.
void writeInfinity(char16_t* at) {
    at[0] = u'i';
    at[1] = u'n';
    at[2] = u'f';
    at[3] = 0;
}

}  // namespace

void valueTextFromPlain(double v, char16_t* text) {
    int n = 0;
    if (v < 0) {
        text[n++] = minusSign;
        v = -v;
    }
    if (v < 1) {
        text[n++] = digitZero;
    } else if (v >= 1) {
        // Room for integer digits: the point, two decimals and the zero unit follow.
        const int room = valueTextUnits - n - 4;
        double s = 1;
        int digits = 0;
        while (v >= s && digits <= room) {
            s = s * 10;
            digits += 1;
        }
        if (digits > room) {  // an infinity, or more digits than fit
            writeInfinity(text + n);
            return;
        }
        s = s * tenth;
        while (s >= 1) {
            const int d = cutDigit(v / s);
            text[n++] = static_cast<char16_t>(digitZero + d);
            v = v - d * s;
            s = s * tenth;
        }
    }
    // A NaN passes neither test above and has no integer digit.
    text[n++] = decimalPoint;
    const int d1 = cutDigit(v / tenth);
    text[n++] = static_cast<char16_t>(digitZero + d1);
    v = v - d1 * tenth;
    const int d2 = cutDigit(v / tenthOfTenth);
    text[n++] = static_cast<char16_t>(digitZero + d2);
    text[n] = 0;
}

void TCharToD(const char16_t* text, double* value) {
    const bool negative = *text == minusSign;
    if (negative) text += 1;
    double v = 0;
    for (; isDigit(*text); text += 1) v = v * 10 + (*text - digitZero);
    // A point counts only when a digit follows it.
    if (*text == decimalPoint && isDigit(text[1])) {
        double f = 1;
        for (text += 1; isDigit(*text); text += 1) {
            f = f * tenth;
            v = v + (*text - digitZero) * f;
        }
    }
    *value = negative ? -v : v;
}
