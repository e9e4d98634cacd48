// The "Delay" value as text: the formatting with two cut decimals unit for
// unit, the bounds of the host's 128-unit buffer, and parsing typed text
// back; every other row's text at a few points.
#include <gtest/gtest.h>
#include <math.h>
#include <stdio.h>

#include <limits>
#include <string>

#include "controller_fixture.h"
#include "table_values.h"

namespace {

using ControllerValueText = ControllerTest;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr char16_t kCanary = 0xBEEF;
constexpr size_t kHostUnits = 128;

// A buffer larger than the host's, filled with a canary, so a write past the
// 128 units or past the text's own zero shows.
struct CanaryBuffer {
    char16_t units[2 * kHostUnits];
    CanaryBuffer() {
        for (char16_t& u : units) u = kCanary;
    }
    // The text up to its zero, or the whole host part when there is none.
    std::u16string text() const {
        size_t n = 0;
        while (n < kHostUnits && units[n] != 0) ++n;
        return std::u16string(units, n);
    }
    // The text ends with its zero within the host's units, and nothing after
    // the zero was written.
    ::testing::AssertionResult endsWithinHostBuffer() const {
        size_t n = text().size();
        if (n == kHostUnits) return ::testing::AssertionFailure() << "no zero unit within 128 units";
        for (size_t i = n + 1; i < 2 * kHostUnits; ++i)
            if (units[i] != kCanary) return ::testing::AssertionFailure() << "unit " << i << " written";
        return ::testing::AssertionSuccess();
    }
};

std::string readable(const std::u16string& text) {
    std::string out;
    for (char16_t u : text) out += u >= 0x20 && u < 0x7F ? static_cast<char>(u) : '?';
    return out;
}

// The cases below are written for the shipped range, 0..1000 ms, where the
// plain value is the normalized one times 1000. Another table's range runs
// each at the normalized value that maps to the same plain value; the few
// whose plain value no normalized value maps to exactly are left out, as the
// cut decimals of those would differ in their last digit.
bool normalizedForShippedCase(double shippedNormalized, double* normalized) {
    const double plain = 1000.0 * shippedNormalized + 0.0;
    const bool shipped = vttable::kDelayMinMs == 0.0 && vttable::kDelayMaxMs == 1000.0;
    *normalized = shipped ? shippedNormalized : vttable::normalizedFromMs(plain);
    const double got = vttable::msFromNormalized(*normalized);
    return got == plain || (got != got && plain != plain);
}

TEST_P(ControllerValueText, FormatsTwoCutDecimals) {
    struct Case {
        double normalized;
        std::u16string text;
    } cases[] = {
        {0.0, u"0.00"},
        {-0.0, u"0.00"},
        {0.00001, u"0.00"},
        {0.0001, u"0.10"},
        {0.0003, u"0.29"},
        {0.0005, u"0.50"},
        {0.0007, u"0.69"},
        {0.001, u"1.00"},
        {0.0015, u"1.50"},
        {0.012345, u"12.34"},
        {0.0199, u"19.90"},
        {0.09999, u"99.98"},
        {0.1, u"100.00"},
        {0.123456, u"123.45"},
        {0.5, u"500.00"},
        {0.999999, u"999.99"},
        {1.0, u"1000.00"},
        {2.0, u"2000.00"},
        {-0.001, u"-1.00"},
        {kNaN, u".00"},
        {-kNaN, u".00"},
        {-2.5, u"-2500.00"},
        {-0.0000001, u"-0.00"},
        // Infinities, and values whose integer part would not fit the buffer.
        {kInf, u"inf"},
        {-kInf, u"-inf"},
        {1e300, u"inf"},
        {-1e300, u"-inf"},
        {std::numeric_limits<double>::max(), u"inf"},
        {std::numeric_limits<double>::lowest(), u"-inf"},
        {5e121, u"inf"},
        {-5e120, u"-inf"},
    };
    for (const Case& c : cases) {
        double normalized;
        if (!normalizedForShippedCase(c.normalized, &normalized)) continue;
        CanaryBuffer buffer;
        ASSERT_EQ(ec().getParamStringByValue(controller, kDelayId, normalized, buffer.units),
                  Steinberg_kResultOk)
            << c.normalized;
        EXPECT_EQ(buffer.text(), c.text) << c.normalized << ": got \"" << readable(buffer.text()) << "\"";
        EXPECT_TRUE(buffer.endsWithinHostBuffer()) << c.normalized;
    }
}

// The longest texts that still fit: 124 integer digits, or 123 after a sign,
// end with their zero in the buffer's last unit.
TEST_P(ControllerValueText, LongestTextsFillTheBufferExactly) {
    for (double normalized : {vttable::normalizedFromMs(5e123), vttable::normalizedFromMs(-5e122)}) {
        SCOPED_TRACE(normalized);
        CanaryBuffer buffer;
        ASSERT_EQ(ec().getParamStringByValue(controller, kDelayId, normalized, buffer.units),
                  Steinberg_kResultOk);
        const std::u16string text = buffer.text();
        ASSERT_EQ(text.size(), kHostUnits - 1) << readable(text);
        EXPECT_TRUE(buffer.endsWithinHostBuffer());
        const size_t first = normalized < 0 ? 1 : 0;
        if (first) {
            EXPECT_EQ(text[0], u'-');
        }
        EXPECT_EQ(text[text.size() - 3], u'.');
        for (size_t i = first; i < text.size(); ++i) {
            if (i != text.size() - 3) {
                EXPECT_TRUE(text[i] >= u'0' && text[i] <= u'9') << "unit " << i;
            }
        }
        EXPECT_TRUE(text[first] == u'4' || text[first] == u'5') << readable(text);
    }
}

// Every row of the table shows its own plain value, from its own minimum,
// and reads its text back to the same normalized value.
TEST_P(ControllerValueText, EveryRowShowsItsPlainValueAndReadsItBack) {
    for (const parameterDef& row : dataParameters) {
        for (double point : {0.0, 0.375, 1.0}) {
            // Points whose plain value is a whole number that the normalized
            // value maps to exactly, so cut and rounded agree: the first such
            // value at or below the point.
            double plain = floor(parameterPlainFromNormalized(row, point));
            while (plain > row.minimum &&
                   parameterPlainFromNormalized(row, parameterNormalizedFromPlain(row, plain)) != plain)
                plain -= 1.0;
            const double normalized = parameterNormalizedFromPlain(row, plain);
            SCOPED_TRACE(testing::Message() << row.symbol << " " << point << " " << plain);
            ASSERT_EQ(parameterPlainFromNormalized(row, normalized), plain);
            char want[32];
            snprintf(want, sizeof want, "%.2f", plain);
            CanaryBuffer buffer;
            ASSERT_EQ(ec().getParamStringByValue(controller, row.id, normalized, buffer.units),
                      Steinberg_kResultOk);
            EXPECT_EQ(readable(buffer.text()), want);
            double back = -1;
            ASSERT_EQ(ec().getParamValueByString(controller, row.id, buffer.units, &back), Steinberg_kResultOk);
            EXPECT_DOUBLE_EQ(back, normalized);
        }
    }
}

TEST_P(ControllerValueText, AnotherIdWritesNothing) {
    for (Steinberg_Vst_ParamID id : {0u, kDelayId + 1, 0xFFFFFFFFu}) {
        CanaryBuffer buffer;
        EXPECT_EQ(ec().getParamStringByValue(controller, id, 0.5, buffer.units), Steinberg_kResultFalse);
        for (char16_t u : buffer.units) ASSERT_EQ(u, kCanary) << "id " << id;

        double normalized = -123.0;
        EXPECT_EQ(ec().getParamValueByString(controller, id, const_cast<char16_t*>(u"500"), &normalized),
                  Steinberg_kResultFalse);
        EXPECT_EQ(normalized, -123.0) << "id " << id;
    }
}

// Plain values as the parser builds them, which the controller hands back
// mapped onto the table's range; texts are what a user may type.
struct ParseCase {
    std::u16string text;
    double plain;
};

const ParseCase kParseCases[] = {
    {u"500", 500},
    {u"1000.00", 1000},
    {u"12.345", 12.345},
    {u".5", 0.5},
    {u"5.", 5},
    {u"-5", -5},
    {u"-.5", -0.5},
    {u"500 ms", 500},
    {u"1.2.3", 1.2},
    {u"1e3", 1},
    {u"1,5", 1},
    {u"5.x", 5},
    {u"0012.50", 12.5},
    // Only 0x30..0x39 are digits: not full-width or other scripts' digits,
    // nor units whose low byte looks like a digit or a point.
    {u"5\uFF10", 5},
    {u"7\u0663", 7},
    {u"3\u0135", 3},
    {u"5\uFF0E5", 5},
    {u"5\u012E5", 5},
    {u"-\u0035", -5},
};

TEST_P(ControllerValueText, ParsesTypedTextToTheMappedValue) {
    for (const ParseCase& c : kParseCases) {
        std::u16string text = c.text;  // zero-terminated, writable as the interface declares
        double normalized = -123.0;
        EXPECT_EQ(ec().getParamValueByString(controller, kDelayId, &text[0], &normalized),
                  Steinberg_kResultOk)
            << readable(c.text);
        const double want = vttable::normalizedFromMs(c.plain);
        EXPECT_TRUE(normalized == want && signbit(normalized) == signbit(want))
            << "\"" << readable(c.text) << "\": got " << normalized << ", want " << want;
    }
}

// Texts in which the parser reads no digit are no number: refused, with the
// value untouched, rather than read as 0 ms. Every text above still parses.
const char16_t* const kNoNumberTexts[] = {
    u"+5",
    u" 5",
    u"\t5",
    u"abc",
    u"",
    u" ms",
    u"-",
    u"-x",
    u".",
    u"-.",
    // Only 0x30..0x39 are digits.
    u"\uFF11\uFF12",
    u"\u0661",
    u"\u0131",
    u"\u012D5",
};

TEST_P(ControllerValueText, RefusesTextWithoutADigit) {
    for (const char16_t* t : kNoNumberTexts) {
        std::u16string text = t;
        double normalized = -123.0;
        EXPECT_EQ(ec().getParamValueByString(controller, kDelayId, &text[0], &normalized),
                  Steinberg_kResultFalse)
            << readable(t);
        EXPECT_EQ(normalized, -123.0) << readable(t);
    }
}

TEST_P(ControllerValueText, ParsesNumbersTooLongForADouble) {
    std::u16string digits(400, u'9');
    double normalized = 0;
    ASSERT_EQ(ec().getParamValueByString(controller, kDelayId, &digits[0], &normalized), Steinberg_kResultOk);
    EXPECT_EQ(normalized, kInf);
    std::u16string fraction = u"1." + std::u16string(400, u'7');
    ASSERT_EQ(ec().getParamValueByString(controller, kDelayId, &fraction[0], &normalized),
              Steinberg_kResultOk);
    EXPECT_GT(normalized, vttable::normalizedFromMs(1.7));
    EXPECT_LT(normalized, vttable::normalizedFromMs(1.8));
}

// A shown text typed back gives the cut value, not the one it came from.
TEST_P(ControllerValueText, ShownTextParsesBackToTheCutValue) {
    Steinberg_Vst_String128 text;
    double shown;
    ASSERT_TRUE(normalizedForShippedCase(0.012345, &shown));
    ASSERT_EQ(ec().getParamStringByValue(controller, kDelayId, shown, text), Steinberg_kResultOk);
    ASSERT_EQ(std::u16string(text), u"12.34");
    double normalized = 0;
    ASSERT_EQ(ec().getParamValueByString(controller, kDelayId, text, &normalized), Steinberg_kResultOk);
    EXPECT_EQ(normalized, vttable::normalizedFromMs(12.34));
}

VT_INSTANTIATE_FOR_EDITIONS(ControllerValueText);

}  // namespace
