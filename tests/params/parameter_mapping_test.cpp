// The table's value rules on rows of its own, whatever the build's table
// holds: a row whose minimum is above 0, so that a mapping or a clamp that
// takes the minimum for 0 shows, and one of the shipped kind from 0.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "parameter_table.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

constexpr parameterDef kFrom40{0x10000001,
                               "tone",
                               "Tone",
                               "Hz",
                               40.0,
                               8000.0,
                               1000.0,
                               parameterMapping::linear,
                               parameterText::hundredths,
                               ""};
constexpr parameterDef kFrom0{
    0x10000002, "time", "Time", "ms", 0.0, 2500.0, 120.0, parameterMapping::linear, parameterText::hundredths,
    ""};

// The ends and points between, written out: plain = 40 + 7960 × normalized.
TEST(ParameterMapping, LinearBetweenTheMinimumAndTheMaximum) {
    struct Case {
        const parameterDef* row;
        double normalized, plain;
    } cases[] = {
        {&kFrom40, 0.0, 40.0},    {&kFrom40, 1.0, 8000.0},    {&kFrom40, 0.5, 4020.0},
        {&kFrom40, 0.25, 2030.0}, {&kFrom40, -0.25, -1950.0}, {&kFrom40, 2.0, 15960.0},
        {&kFrom0, 0.0, 0.0},      {&kFrom0, 1.0, 2500.0},     {&kFrom0, 0.048, 120.0},
        {&kFrom0, 1.5, 3750.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row->symbol << " " << c.normalized);
        EXPECT_DOUBLE_EQ(parameterPlainFromNormalized(*c.row, c.normalized), c.plain);
        EXPECT_DOUBLE_EQ(parameterNormalizedFromPlain(*c.row, c.plain), c.normalized);
    }
    // Exact where the values are: the ends, and -0 turned into +0 from a minimum of 0.
    EXPECT_EQ(parameterPlainFromNormalized(kFrom40, 0.0), 40.0);
    EXPECT_EQ(parameterNormalizedFromPlain(kFrom40, 8000.0), 1.0);
    EXPECT_FALSE(std::signbit(parameterPlainFromNormalized(kFrom0, -0.0)));
    EXPECT_TRUE(std::isnan(parameterPlainFromNormalized(kFrom40, kNaN)));
}

// A value about to be stored: limited to the row's range; one from a host
// also turns a NaN into the minimum.
TEST(ParameterMapping, StoredValuesStayInTheRowsRange) {
    struct Case {
        double value, clamped, fromHost;
    } cases[] = {
        {39.0, 40.0, 40.0},       {0.0, 40.0, 40.0},        {-kInf, 40.0, 40.0},      {40.0, 40.0, 40.0},
        {1000.0, 1000.0, 1000.0}, {8000.0, 8000.0, 8000.0}, {8000.5, 8000.0, 8000.0}, {kInf, 8000.0, 8000.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parameterClampPlain(kFrom40, c.value), c.clamped) << c.value;
        EXPECT_EQ(parameterPlainFromHostValue(kFrom40, c.value), c.fromHost) << c.value;
    }
    EXPECT_TRUE(std::isnan(parameterClampPlain(kFrom40, kNaN)));
    EXPECT_EQ(parameterPlainFromHostValue(kFrom40, kNaN), 40.0);
    EXPECT_FALSE(std::signbit(parameterPlainFromHostValue(kFrom0, -0.0)));
}

}  // namespace
