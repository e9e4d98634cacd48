// The "Delay" value as text in the host's UTF-8 buffers: the value rounded to
// the nearest hundredth with its unit ("250.00 ms"), a typed decimal number
// read back or refused, and the round trips a host makes between the two;
// the buffer's capacity and the refusals.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "clap_plugin_driver.h"
#include "table_record.h"
#include "table_values.h"

namespace vtclap {
namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();
constexpr double kMinMs = vttable::kDelayMinMs, kMaxMs = vttable::kDelayMaxMs;
const int64_t kMinHundredths = static_cast<int64_t>(std::ceil(kMinMs * 100));
const int64_t kMaxHundredths = static_cast<int64_t>(std::floor(kMaxMs * 100));

// A value as the plug-in applies it: clamped to the range, NaN as the minimum.
double applied(double plain) { return parameterPlainFromHostValue(vttable::delayRow(), plain); }

// The text of n hundredths of a millisecond, as documented.
std::string hundredthsText(int64_t n) {
    char text[32];
    std::snprintf(text, sizeof text, "%" PRId64 ".%02" PRId64 " %s", n / 100, n % 100,
                  vttable::delayRow().unit);
    return text;
}

// The hundredths nearest v (within the range, whose minimum is 0 or more), exact halves upward, worked out
// where long double holds 100 × v exactly (a 53-bit mantissa times 100 needs
// 60 bits: the x87 format and the 113-bit one); -1 where it does not.
int64_t exactNearestHundredths(double v) {
    if (std::numeric_limits<long double>::digits < 60) return -1;
    const long double scaled = static_cast<long double>(v) * 100;
    const int64_t below = static_cast<int64_t>(scaled);
    return scaled - below >= 0.5L ? below + 1 : below;
}

// The hundredths nearest v, exact halves upward: each comparison of 100 x v
// with a whole or half number made exactly, in one rounding by fma.
int64_t nearestHundredths(double v) {
    int64_t n = static_cast<int64_t>(std::floor(v * 100));
    while (std::fma(v, 100, -static_cast<double>(n + 1)) >= 0) ++n;
    while (std::fma(v, 100, -static_cast<double>(n)) < 0) --n;
    return std::fma(v, 100, -(static_cast<double>(n) + 0.5)) >= 0 ? n + 1 : n;
}

class ClapValueText : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(p.ok()) << p.error(); }
    std::string text(double plain, uint32_t capacity = 256) {
        std::vector<char> buffer(capacity + 1, '#');
        if (!p.params->value_to_text(p.plugin, kDelayId, plain, buffer.data(), capacity)) return "(refused)";
        return buffer.data();
    }
    // The value of a typed text, or -7 when it is refused (having left the value alone).
    double value(const std::string& typed) {
        double v = -7;
        if (!p.params->text_to_value(p.plugin, kDelayId, typed.c_str(), &v)) {
            EXPECT_EQ(v, -7) << typed;
        }
        return v;
    }
    // What is wrong with the text of v and its round trip, or "".
    std::string roundTripFault(double v) {
        const std::string shown = text(v);
        const double back = value(shown);
        if (back == -7) return "\"" + shown + "\" refused";
        if (text(back) != shown)
            return "\"" + shown + "\" -> " + std::to_string(back) + " -> \"" + text(back) + "\"";
        if (!(std::fabs(back - v) <= 0.005 + 1e-12))
            return "\"" + shown + "\" reads as " + std::to_string(back);
        const int64_t nearest = exactNearestHundredths(v);
        if (nearest >= 0 && shown != hundredthsText(nearest))
            return "\"" + shown + "\", not the nearest hundredth";
        return "";
    }
    void expectRoundTrips(const std::vector<double>& values) {
        int faults = 0;
        for (double v : values) {
            const std::string fault = roundTripFault(v);
            if (fault.empty()) continue;
            char bits[64];
            std::snprintf(bits, sizeof bits, "%.17g (%a)", v, v);
            ADD_FAILURE() << bits << ": " << fault;
            if (++faults == 10) return;
        }
    }
    ClapPlugin p;
};

// Every hundredth, and the doubles on both sides of it and of each half
// between two hundredths, where the rounding turns.
TEST_F(ClapValueText, ShownTextsRoundTripAroundEveryRoundingBoundary) {
    std::vector<double> values;
    for (int64_t k = kMinHundredths; k <= kMaxHundredths; ++k) {
        for (double centre : {k / 100.0, (2 * k + 1) / 200.0}) {
            double below = centre, above = centre;
            if (centre <= kMaxMs) values.push_back(centre);
            for (int step = 0; step < 2; ++step) {
                below = std::nextafter(below, 0.0);
                above = std::nextafter(above, kInf);
                if (below >= kMinMs) values.push_back(below);
                if (above <= kMaxMs) values.push_back(above);
            }
        }
    }
    expectRoundTrips(values);
}

// Values spread evenly, and doubles drawn bit pattern by bit pattern, which
// reach the tiny ones too.
TEST_F(ClapValueText, ShownTextsRoundTripForValuesAcrossTheRange) {
    std::mt19937_64 random(20261226);
    std::uniform_real_distribution<double> even(kMinMs, kMaxMs);
    std::vector<double> values = {kMinMs, kMaxMs};
    for (double v : {10.101010101010102, 5e-324, 0.004999999999999999})
        if (v >= kMinMs && v <= kMaxMs) values.push_back(v);
    for (int i = 0; i < 100000; ++i) values.push_back(even(random));
    while (values.size() < 200000) {
        const uint64_t bits = random() >> 1;
        double v;
        std::memcpy(&v, &bits, sizeof v);
        if (v >= kMinMs && v <= kMaxMs) values.push_back(v);
    }
    expectRoundTrips(values);
}

// Each shown text reads back as the double nearest the number it shows.
TEST_F(ClapValueText, EveryShownTextReadsAsItsNearestDouble) {
    for (int64_t n = kMinHundredths; n <= kMaxHundredths; ++n) {
        const std::string shown = hundredthsText(n);
        const double back = value(shown);
        if (back != n / 100.0) {
            ADD_FAILURE() << shown << " reads as " << back;
            return;
        }
    }
}

TEST_F(ClapValueText, TextsOfChosenValues) {
    const struct {
        double plain;
        const char* text;
    } rows[] = {
        {250, "250.00 ms"},
        {12.345, "12.35 ms"},  // the double is a little above 12.345
        {1.005, "1.00 ms"},    // and this one a little below 1.005
        {2.675, "2.67 ms"},
        {0.125, "0.13 ms"},  // exact halves go up
        {0.375, "0.38 ms"},
        {999.875, "999.88 ms"},
        {0.3, "0.30 ms"},
        {0.005, "0.01 ms"},
        {0.004999999999999999, "0.00 ms"},
        {10.101010101010102, "10.10 ms"},
        {999.994999, "999.99 ms"},
        {999.995, "1000.00 ms"},
        {1000, "1000.00 ms"},
    };
    // Each value taken above the minimum; where that leaves it as written, its text is pinned.
    for (const auto& r : rows) {
        const double plain = kMinMs + r.plain;
        EXPECT_EQ(text(plain), hundredthsText(nearestHundredths(applied(plain)))) << plain;
        if (plain == r.plain) {
            EXPECT_EQ(text(plain), r.text) << plain;
        }
    }
    // Outside the range, as the plug-in applies them: clamped, NaN as the
    // minimum, -0 as +0.
    for (double plain : {-0.0, -0.001, -5.0, 1000.004, 2000.0, kInf, -kInf, kNaN, -kNaN, 1e300})
        EXPECT_EQ(text(plain), text(applied(plain))) << plain;
    EXPECT_EQ(text(-kInf), hundredthsText(kMinHundredths));
    EXPECT_EQ(text(kInf), hundredthsText(kMaxHundredths));
}

// Typed texts taken (with the value they give) and refused (-7: refused,
// the value left alone).
TEST_F(ClapValueText, TypedTextsTakenAndRefused) {
    const struct {
        const char* text;
        double plain;
    } rows[] = {
        // A decimal number with spaces around it and the unit in any case.
        {"250", 250},
        {"250.5 ms", 250.5},
        {" 12.25ms ", 12.25},
        {"\t7.5\tMS\t", 7.5},
        {"250 Ms", 250},
        {"250 mS", 250},
        {"0", 0},
        {"007", 7},
        {"5.", 5},
        {".5", 0.5},
        {"+5", 5},
        {"0.29", 0.29},
        {"10.10", 10.1},
        {"12.345", 12.345},
        {"999.995", 999.995},
        // Digits past the twelfth decimal place are dropped.
        {"0.1234567890129", 0.123456789012},
        {"1.00000000000099999", 1.0},
        // Clamped into the range.
        {"-5", applied(-5)},
        {"-0", applied(-0.0)},
        {"-0.001 ms", applied(-0.001)},
        {"1000.001", applied(1000.001)},
        {"2000", applied(2000)},
        {"99999999999999999999999999", kMaxMs},
        // No number, or more than a number and the unit.
        {"", -7},
        {"   ", -7},
        {"abc", -7},
        {"12abc", -7},
        {"1e", -7},
        {"1e3", -7},
        {"nan", -7},
        {"inf", -7},
        {"-inf", -7},
        {"ms", -7},
        {".", -7},
        {"-", -7},
        {"+", -7},
        {"- 5", -7},
        {"--5", -7},
        {"1,5", -7},
        {"1.2.3", -7},
        {"0x10", -7},
        {"5 m", -7},
        {"5 mss", -7},
        {"5 ms ms", -7},
        {"5 ms x", -7},
        {"5ms5", -7},
        {"5 s", -7},
        {"\xEF\xBC\x95", -7},  // a full-width five
        {"12\xC3\xA9", -7},    // a letter of two bytes after the number
        {"5\xC2\xA0ms", -7},   // a no-break space
    };
    // A taken value as the plug-in applies it: within the range.
    for (const auto& r : rows)
        EXPECT_EQ(value(r.text), r.plain == -7 ? -7 : applied(r.plain)) << '"' << r.text << '"';
}

// The text goes whole into the host's buffer or not at all; nothing is
// written past its zero. Unknown ids and missing buffers are refused.
TEST_F(ClapValueText, CapacityAndRefusals) {
    const std::string longest = hundredthsText(kMaxHundredths);
    const uint32_t size = static_cast<uint32_t>(longest.size());
    EXPECT_EQ(text(kMaxMs, size + 1), longest) << "the characters and the zero fit";
    EXPECT_EQ(text(kMaxMs, size), "(refused)");
    const std::string shortest = hundredthsText(kMinHundredths);
    const uint32_t shortSize = static_cast<uint32_t>(shortest.size());
    EXPECT_EQ(text(kMinMs, shortSize + 1), shortest);
    EXPECT_EQ(text(kMinMs, shortSize), "(refused)");
    EXPECT_EQ(text(kMinMs, 1), "(refused)");
    EXPECT_EQ(text(kMinMs, 0), "(refused)");

    char buffer[32];
    std::memset(buffer, '#', sizeof buffer);
    ASSERT_TRUE(p.params->value_to_text(p.plugin, kDelayId, 5, buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "5.00 ms");
    for (size_t i = 8; i < sizeof buffer; ++i) EXPECT_EQ(buffer[i], '#') << i;
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_FALSE(p.params->value_to_text(p.plugin, kDelayId, 5, buffer, 4));
    for (char c : buffer) EXPECT_EQ(c, '#');
    EXPECT_FALSE(p.params->value_to_text(p.plugin, kUnknownId, 5, buffer, sizeof buffer));
    EXPECT_EQ(buffer[0], '#');
    EXPECT_FALSE(p.params->value_to_text(p.plugin, kDelayId, 5, nullptr, 32));

    double v = -7;
    EXPECT_FALSE(p.params->text_to_value(p.plugin, kUnknownId, "5", &v));
    EXPECT_EQ(v, -7);
    EXPECT_FALSE(p.params->text_to_value(p.plugin, kDelayId, nullptr, &v));
    EXPECT_FALSE(p.params->text_to_value(p.plugin, kDelayId, "5", nullptr));
}

// Every row shows and reads its own values: hundredths with its own unit,
// clamped to its own range, and a shown text typed back gives the value it
// shows.
TEST_F(ClapValueText, EveryRowWithItsUnitAndRange) {
    for (const parameterDef& row : dataParameters) {
        SCOPED_TRACE(row.symbol);
        const auto textOf = [&](double plain) {
            char buffer[64];
            if (!p.params->value_to_text(p.plugin, row.id, plain, buffer, sizeof buffer))
                return std::string("(refused)");
            return std::string(buffer);
        };
        const auto shown = [&](double hundredths) {
            char t[64];
            std::snprintf(t, sizeof t, "%.2f %s", hundredths / 100, row.unit);
            return std::string(t);
        };
        const double low = std::ceil(row.minimum * 100), high = std::floor(row.maximum * 100);
        const struct {
            double plain;
            double hundredths;
        } cases[] = {{row.minimum, low},      {row.maximum, high}, {-kInf, low}, {row.minimum - 1, low},
                     {row.maximum + 1, high}, {kInf, high},        {kNaN, low}};
        for (const auto& c : cases) {
            EXPECT_EQ(textOf(c.plain), shown(c.hundredths)) << c.plain;
            double back = -7;
            ASSERT_TRUE(p.params->text_to_value(p.plugin, row.id, textOf(c.plain).c_str(), &back)) << c.plain;
            EXPECT_EQ(back, c.hundredths / 100) << c.plain;
        }
        const double mid = parameterPlainFromNormalized(row, 0.5);
        double back = -7;
        ASSERT_TRUE(p.params->text_to_value(p.plugin, row.id, textOf(mid).c_str(), &back));
        EXPECT_EQ(textOf(back), textOf(mid));
        ASSERT_TRUE(
            p.params->text_to_value(p.plugin, row.id, std::to_string(row.maximum * 2).c_str(), &back));
        EXPECT_EQ(back, row.maximum) << "a typed value beyond the range is clamped";
    }
}

}  // namespace
}  // namespace vtclap
