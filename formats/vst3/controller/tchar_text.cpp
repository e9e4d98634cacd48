#include "tchar_text.h"

namespace {

// The scale steps down by multiplying with the float nearest one tenth, never
// by dividing by ten; the second decimal divides by the product tenth × tenth,
// which is not the float nearest one hundredth. Shown texts depend on exactly
// these roundings.
constexpr double tenth = 0.1;
constexpr double tenthOfTenth = tenth * tenth;
static_assert(tenthOfTenth == 0.010000000000000002, "0.1 x 0.1 in binary64");

// The text is ASCII: each character is one code unit of its ASCII value.
constexpr int minusSign = 0x2D;
constexpr int decimalPoint = 0x2E;
constexpr int digitZero = 0x30;

// A quotient cut toward zero to the digit it gives. Quotients here lie within
// a digit's range; a NaN (from a NaN value) gives 0.
int cutDigit(double quotient) { return quotient == quotient ? static_cast<int>(quotient) : 0; }

template <class Unit>
bool isDigit(Unit unit) {
    return unit >= 0x30 && unit <= 0x39;
}

template <class Unit>
Unit unitOf(int ascii) {
    return static_cast<Unit>(ascii);
}

// "inf" after the sign, if one was written; short enough for any position.
template <class Unit>
void writeInfinity(Unit* at) {
    at[0] = unitOf<Unit>('i');
    at[1] = unitOf<Unit>('n');
    at[2] = unitOf<Unit>('f');
    at[3] = 0;
}

// The formatting of valueTextFromPlain.
template <class Unit>
void writeValueText(double v, Unit* text) {
    int n = 0;
    if (v < 0) {
        text[n++] = unitOf<Unit>(minusSign);
        v = -v;
    }
    if (v < 1) {
        text[n++] = unitOf<Unit>(digitZero);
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
            text[n++] = unitOf<Unit>(digitZero + d);
            v = v - d * s;
            s = s * tenth;
        }
    }
    // A NaN passes neither test above and has no integer digit.
    text[n++] = unitOf<Unit>(decimalPoint);
    const int d1 = cutDigit(v / tenth);
    text[n++] = unitOf<Unit>(digitZero + d1);
    v = v - d1 * tenth;
    const int d2 = cutDigit(v / tenthOfTenth);
    text[n++] = unitOf<Unit>(digitZero + d2);
    text[n] = 0;
}

// The parsing of TCharToD.
template <class Unit>
double readValueText(const Unit* text) {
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
    return negative ? -v : v;
}

}  // namespace

void valueTextFromPlain(double plain, char16_t* text) { writeValueText(plain, text); }

void TCharToD(const char16_t* text, double* value) { *value = readValueText(text); }

bool valueTextHasDigit(const char16_t* text) {
    if (*text == minusSign) text += 1;
    return isDigit(*text) || (*text == decimalPoint && isDigit(text[1]));
}
