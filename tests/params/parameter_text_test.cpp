// The generic text rule both ways on rows of each kind, written here: a log
// float, a signed gain, an int without a unit, an enum, a bool, a meter with
// three decimals and no unit, a stepped trim, a row of six decimals for the
// magnitude limit, and a hundredths row, which the rule leaves to the formats.
#include <gtest/gtest.h>

#include <string.h>

#include <cmath>
#include <limits>
#include <string>

#include "parameter_table.h"
#include "parameter_text.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

constexpr parameterDef row(const char* symbol, const char* unit, double minimum, double maximum,
                           parameterText text, parameterType type) {
    return parameterDef{0x10000100, symbol, symbol, unit, minimum, maximum, minimum, parameterMapping::linear,
                        text,       "",     type};
}
// A float (or int) row shown with decimals.
constexpr parameterDef decimalsRow(const char* symbol, const char* unit, double minimum, double maximum,
                                   int decimals, bool sign, bool unitShown,
                                   parameterType type = parameterType::floating) {
    parameterDef p = row(symbol, unit, minimum, maximum, parameterText::decimals, type);
    p.decimals = decimals, p.textSign = sign, p.textUnit = unitShown;
    return p;
}
constexpr parameterDef labelsRow(const char* symbol, parameterType type, const char* labels, int count) {
    parameterDef p = row(symbol, "", 0, count - 1, parameterText::labels, type);
    p.labels = labels, p.labelCount = count;
    return p;
}
constexpr parameterDef logRow(parameterDef p) {
    p.mapping = parameterMapping::logarithmic;
    return p;
}
constexpr parameterDef steppedRow(parameterDef p, double step) {
    p.step = step;
    return p;
}

constexpr parameterDef kCutoff = logRow(decimalsRow("cutoff", "Hz", 20, 20000, 0, false, true));
constexpr parameterDef kGain = decimalsRow("gain", "dB", -60, 6, 1, true, true);
constexpr parameterDef kOffset = decimalsRow("offset", "", 0, 48, 0, false, true, parameterType::integer);
constexpr parameterDef kRouting = labelsRow("routing", parameterType::enumeration, "Normal\0Swap\0Mono", 3);
constexpr parameterDef kBypass = labelsRow("bypass", parameterType::boolean, "Off\0On", 2);
constexpr parameterDef kPeak = decimalsRow("peak", "", 0, 2, 3, false, false);
constexpr parameterDef kTrim = steppedRow(decimalsRow("trim", "dB", -12, 12, 1, true, true), 0.5);
constexpr parameterDef kTime = decimalsRow("time", "ms", 0, 1000, 2, false, true);
constexpr parameterDef kWide = decimalsRow("wide", "", -1e12, 1e12, 6, false, false);
constexpr parameterDef kHundredths =
    row("delay", "ms", 0, 1000, parameterText::hundredths, parameterType::floating);

std::string shown(const parameterDef& p, double plain, bool* ok) {
    char text[64];
    *ok = parameterTextFromPlain(p, plain, text, sizeof text);
    return text;
}

// One table: "show" writes the plain value's text, "read" reads the text,
// "both" does both (the text is the value's and reads back to it exactly).
// ok false: refused (a read leaves the value untouched).
enum Way { both, show, read };

TEST(ParameterText, EachKindBothWays) {
    const std::string nines(400, '9');
    const std::string minusNines = "-" + nines + " dB";
    const std::string longOne = "1" + std::string(300, '0') + " HZ";
    const std::string tiny = "0." + std::string(500, '0') + "1";
    const std::string longFraction = "0.5" + std::string(300, '0');
    const std::string leadingZeros = std::string(300, '0') + "440";
    struct Case {
        const parameterDef* row;
        Way way;
        double plain;
        const char* text;
        bool ok;
    } cases[] = {
        // A log float, no decimals: rounded, clamped, typed in other case, spaces around.
        {&kCutoff, both, 20, "20 Hz", true},
        {&kCutoff, both, 1000, "1000 Hz", true},
        {&kCutoff, both, 20000, "20000 Hz", true},
        {&kCutoff, show, 440.5, "441 Hz", true},
        {&kCutoff, show, 19999.5, "20000 Hz", true},
        {&kCutoff, show, 1e9, "20000 Hz", true},
        {&kCutoff, show, kNaN, "20 Hz", true},
        {&kCutoff, read, 440.5, " \t440.5 hz\t ", true},
        {&kCutoff, read, 440, "440HZ", true},
        {&kCutoff, read, 440, leadingZeros.c_str(), true},
        {&kCutoff, read, 20000, longOne.c_str(), true},
        {&kCutoff, read, 20, "-5 Hz", true},
        {&kCutoff, read, 20, "20.", true},
        {&kCutoff, read, 20, tiny.c_str(), true},
        // A signed gain: "+" before positives that do not round to zero, never "-0.0".
        {&kGain, both, 6, "+6.0 dB", true},
        {&kGain, both, -60, "-60.0 dB", true},
        {&kGain, both, 0, "0.0 dB", true},
        {&kGain, both, -3.5, "-3.5 dB", true},
        {&kGain, show, -0.0, "0.0 dB", true},
        {&kGain, show, -0.04, "0.0 dB", true},
        {&kGain, show, 0.04, "0.0 dB", true},
        {&kGain, show, 0.25, "+0.3 dB", true},
        {&kGain, show, -0.25, "-0.3 dB", true},
        {&kGain, show, -0.05, "-0.1 dB", true},
        // 0.15 and 5.55 lie just below the half: a product in doubles gives 1.5 and 55.5.
        {&kGain, show, 0.15, "+0.1 dB", true},
        {&kGain, show, 5.55, "+5.5 dB", true},
        {&kGain, show, -5.55, "-5.5 dB", true},
        {&kGain, show, 5.45, "+5.5 dB", true},
        {&kGain, read, 3.5, "+3.5 DB", true},
        {&kGain, read, 0.5, ".5", true},
        {&kGain, read, 0, "-0", true},
        {&kGain, read, -60, "-100 dB", true},
        {&kGain, read, 6, nines.c_str(), true},
        {&kGain, read, -60, minusNines.c_str(), true},
        {&kGain, read, 0.5, longFraction.c_str(), true},
        {&kGain, read, 0, "", false},
        {&kGain, read, 0, " \t ", false},
        {&kGain, read, 0, ".", false},
        {&kGain, read, 0, "-", false},
        {&kGain, read, 0, "dB", false},
        {&kGain, read, 0, "abc", false},
        {&kGain, read, 0, "3 dB x", false},
        {&kGain, read, 0, "3 d", false},
        {&kGain, read, 0, "3 dBs", false},
        {&kGain, read, 0, "3,5", false},
        {&kGain, read, 0, "1e3", false},
        {&kGain, read, 0, "+-3", false},
        {&kGain, read, 0, "- 3", false},
        {&kGain, read, 0, "3 Hz", false},
        {&kGain, read, 0, "inf", false},
        {&kGain, read, 0, "nan", false},
        // An int without a unit: snapped to a whole number.
        {&kOffset, both, 0, "0", true},
        {&kOffset, both, 48, "48", true},
        {&kOffset, show, 7.6, "8", true},
        {&kOffset, read, 8, "7.5", true},
        {&kOffset, read, 48, "1000", true},
        {&kOffset, read, 0, "8 ms", false},
        // Labels: any case, spaces around, an index, clamped; a fraction is no index.
        {&kRouting, read, 1, "swap", true},
        {&kRouting, read, 2, "  MONO ", true},
        {&kRouting, read, 2, "2", true},
        {&kRouting, read, 2, "7", true},
        {&kRouting, read, 0, "-1", true},
        {&kRouting, show, 1.4, "Swap", true},
        {&kRouting, show, 99, "Mono", true},
        {&kRouting, read, 0, "1.5", false},
        {&kRouting, read, 0, "Sw", false},
        {&kRouting, read, 0, "Swapx", false},
        {&kRouting, read, 0, "Normal Swap", false},
        {&kRouting, read, 0, "on", false},
        // A bool: its labels and the usual words.
        {&kBypass, both, 0, "Off", true},
        {&kBypass, both, 1, "On", true},
        {&kBypass, read, 1, "on", true},
        {&kBypass, read, 0, "OFF", true},
        {&kBypass, read, 1, "True", true},
        {&kBypass, read, 0, "false", true},
        {&kBypass, read, 1, " yes ", true},
        {&kBypass, read, 0, "No", true},
        {&kBypass, read, 1, "1", true},
        {&kBypass, read, 0, "maybe", false},
        // A meter: three decimals, no unit to show or type.
        {&kPeak, both, 0, "0.000", true},
        {&kPeak, both, 1.5, "1.500", true},
        {&kPeak, show, 1.0005, "1.000", true},
        {&kPeak, show, 1.0015, "1.002", true},
        {&kPeak, show, 0.0005, "0.001", true},
        {&kPeak, show, 1e-300, "0.000", true},
        {&kPeak, read, 0, "0.5 dB", false},
        // A stepped trim: shown and read on its grid.
        {&kTrim, both, -12, "-12.0 dB", true},
        {&kTrim, both, 0.5, "+0.5 dB", true},
        {&kTrim, show, 0.7, "+0.5 dB", true},
        {&kTrim, show, -0.2, "0.0 dB", true},
        {&kTrim, read, 1.0, "1.1 db", true},
        // The default two decimals; the doubles of 1.005 and 2.675 lie below the half.
        {&kTime, show, 1.005, "1.00 ms", true},
        {&kTime, show, 2.675, "2.67 ms", true},
        {&kTime, show, 0.125, "0.13 ms", true},
        {&kTime, both, 999.99, "999.99 ms", true},
        // Six decimals: exact below 2^53 scaled, refused from there.
        {&kWide, both, 1e9, "1000000000.000000", true},
        {&kWide, both, -1234.5, "-1234.500000", true},
        {&kWide, show, 9e9, "9000000000.000000", true},
        {&kWide, show, 1e10, "", false},
        {&kWide, show, -1e12, "", false},
        {&kWide, read, 1e12, "1e12", false},
        {&kWide, read, 1234567.890123, "1234567.890123", true},
        // Hundredths rows keep their formats' own code.
        {&kHundredths, show, 1, "", false},
        {&kHundredths, read, 1, "1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row->symbol << " " << c.plain << " \"" << c.text << "\"");
        if (c.way != read) {
            bool ok = false;
            const std::string text = shown(*c.row, c.plain, &ok);
            EXPECT_EQ(ok, c.ok);
            EXPECT_EQ(text, c.ok ? c.text : "");
        }
        if (c.way != show) {
            double plain = -123.0;
            EXPECT_EQ(parameterPlainFromText(*c.row, c.text, &plain), c.ok);
            EXPECT_EQ(plain, c.ok ? c.plain : -123.0);
        }
    }
}

// Every label and every whole value reads back from its own text.
TEST(ParameterText, EveryDiscreteValueRoundTrips) {
    for (const parameterDef* p : {&kRouting, &kBypass, &kOffset, &kTrim}) {
        const int steps = parameterStepCount(*p);
        for (int k = 0; k <= steps; ++k) {
            const double value = p->minimum + k * (p->maximum - p->minimum) / steps;
            bool ok = false;
            const std::string text = shown(*p, value, &ok);
            SCOPED_TRACE(testing::Message() << p->symbol << " " << value << " \"" << text << "\"");
            ASSERT_TRUE(ok);
            double plain = kNaN;
            EXPECT_TRUE(parameterPlainFromText(*p, text.c_str(), &plain));
            EXPECT_EQ(plain, value);
        }
    }
}

// A text that does not fit is refused and leaves "", writing nothing at or
// past capacity; one that fits exactly, with its zero, is written whole.
TEST(ParameterText, CapacityTooSmallWritesNothingPastIt) {
    struct Case {
        const parameterDef* row;
        double plain;
        const char* text;
    } cases[] = {{&kGain, 6, "+6.0 dB"}, {&kRouting, 0, "Normal"}, {&kPeak, 1.25, "1.250"}};
    for (const Case& c : cases) {
        const size_t length = strlen(c.text);
        for (size_t capacity = 0; capacity <= length + 1; ++capacity) {
            SCOPED_TRACE(testing::Message() << c.text << " in " << capacity);
            char text[16];
            memset(text, '#', sizeof text);
            const bool fits = capacity == length + 1;
            EXPECT_EQ(parameterTextFromPlain(*c.row, c.plain, text, capacity), fits);
            for (size_t i = capacity; i < sizeof text; ++i) EXPECT_EQ(text[i], '#') << i;
            if (capacity > 0) {
                EXPECT_STREQ(text, fits ? c.text : "");
            }
        }
    }
}

}  // namespace
