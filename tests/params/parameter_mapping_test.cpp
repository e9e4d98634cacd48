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

// Rows of each kind, written by hand as the generator writes them.
constexpr parameterDef kLog{0x10000003, "cutoff", "Cutoff", "Hz", 20.0, 20000.0, 1000.0,
                            parameterMapping::logarithmic, parameterText::decimals, "", parameterType::floating};
constexpr parameterDef kInt{0x10000004, "offset", "Offset", "", 0.0, 48.0, 8.0, parameterMapping::linear,
                            parameterText::decimals, "", parameterType::integer, 0, 0, nullptr, 0, 0};
constexpr parameterDef kIntAround0{0x10000005, "shift", "Shift", "", -5.0, 5.0, 0.0, parameterMapping::linear,
                                   parameterText::decimals, "", parameterType::integer, 0, 0, nullptr, 0, 0};
constexpr parameterDef kBool{0x10000006, "bypass", "Bypass", "", 0.0, 1.0, 0.0, parameterMapping::linear,
                             parameterText::labels, "", parameterType::boolean, 0, parameterIsBypass,
                             "Off\0On", 2};
constexpr parameterDef kEnum{0x10000007, "routing", "Routing", "", 0.0, 2.0, 0.0, parameterMapping::linear,
                             parameterText::labels, "", parameterType::enumeration, 0, 0, "Normal\0Swap\0Mono", 3};
constexpr parameterDef kStepped{0x10000008, "trim", "Trim", "dB", -12.0, 12.0, 0.0, parameterMapping::linear,
                                parameterText::decimals, "", parameterType::floating, 0.5, parameterIsHidden};
constexpr parameterDef kTenths{0x10000009, "fine", "Fine", "", 0.0, 1.0, 0.3, parameterMapping::linear,
                               parameterText::decimals, "", parameterType::floating, 0.1};

TEST(ParameterMapping, StepCountsOfEachKind) {
    struct Case {
        const parameterDef* row;
        int steps;
    } cases[] = {{&kFrom40, 0}, {&kLog, 0},  {&kInt, 48},     {&kIntAround0, 10},
                 {&kBool, 1},   {&kEnum, 2}, {&kStepped, 48}, {&kTenths, 10}};
    for (const Case& c : cases) {
        EXPECT_EQ(parameterStepCount(*c.row), c.steps) << c.row->symbol;
        EXPECT_EQ(parameterIsDiscrete(*c.row), c.steps > 0) << c.row->symbol;
        EXPECT_TRUE(parameterRowValid(*c.row)) << c.row->symbol;
    }
    EXPECT_STREQ(parameterLabel(kEnum, 0), "Normal");
    EXPECT_STREQ(parameterLabel(kEnum, 2), "Mono");
    EXPECT_STREQ(parameterLabel(kBool, 1), "On");
}

// A discrete row: step k of steps owns normalized [k/(steps+1), (k+1)/(steps+1)),
// and goes back to k/steps; out of 0..1 and NaN stay on the ends.
TEST(ParameterMapping, DiscreteRowsShareTheNormalizedScaleEquallyAmongTheirSteps) {
    struct Case {
        const parameterDef* row;
        double normalized, plain, back;
    } cases[] = {
        {&kBool, 0.0, 0.0, 0.0},           {&kBool, 0.4999, 0.0, 0.0},       {&kBool, 0.5, 1.0, 1.0},
        {&kBool, 1.0, 1.0, 1.0},           {&kBool, -1.0, 0.0, 0.0},         {&kBool, 7.0, 1.0, 1.0},
        {&kBool, kNaN, 0.0, 0.0},          {&kEnum, 1.0 / 3 - 1e-9, 0.0, 0.0}, {&kEnum, 1.0 / 3, 1.0, 0.5},
        {&kEnum, 0.5, 1.0, 0.5},           {&kEnum, 2.0 / 3, 2.0, 1.0},      {&kEnum, 1.0, 2.0, 1.0},
        {&kInt, 0.0, 0.0, 0.0},            {&kInt, 8.5 / 49, 8.0, 8.0 / 48}, {&kInt, 1.0, 48.0, 1.0},
        {&kInt, 48.5 / 49, 48.0, 1.0},     {&kIntAround0, 0.5, 0.0, 0.5},    {&kIntAround0, 0.0, -5.0, 0.0},
        {&kStepped, 24.5 / 49, 0.0, 0.5},  {&kStepped, 1.0, 12.0, 1.0},      {&kStepped, 0.0, -12.0, 0.0},
        {&kTenths, 3.5 / 11, 0.3, 0.3},    {&kTenths, 10.5 / 11, 1.0, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row->symbol << " " << c.normalized);
        EXPECT_EQ(parameterPlainFromNormalized(*c.row, c.normalized), c.plain);
        EXPECT_DOUBLE_EQ(parameterNormalizedFromPlain(*c.row, c.plain), c.back);
    }
    // Every step's own normalized value comes back to that step.
    for (const parameterDef* row : {&kBool, &kEnum, &kInt, &kIntAround0, &kStepped, &kTenths}) {
        const int steps = parameterStepCount(*row);
        for (int k = 0; k <= steps; ++k) {
            const double plain = parameterPlainFromNormalized(*row, k / double(steps));
            EXPECT_EQ(parameterNormalizedFromPlain(*row, plain), k / double(steps)) << row->symbol << " " << k;
        }
    }
}

// A log row: minimum x (maximum / minimum)^normalized in 64-bit arithmetic,
// the ends exact, a decade per third of 20..20000.
TEST(ParameterMapping, LogRowsTakeEqualRatiosForEqualSteps) {
    struct Case {
        double normalized, plain;
    } cases[] = {{0.0, 20.0}, {1.0 / 3, 200.0}, {0.5, 632.45553203367592}, {2.0 / 3, 2000.0}, {1.0, 20000.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.normalized);
        EXPECT_NEAR(parameterPlainFromNormalized(kLog, c.normalized), c.plain, c.plain * 1e-14);
        EXPECT_NEAR(parameterNormalizedFromPlain(kLog, c.plain), c.normalized, 1e-15);
    }
    EXPECT_EQ(parameterPlainFromNormalized(kLog, 0.0), 20.0);
    EXPECT_EQ(parameterPlainFromNormalized(kLog, 1.0), 20000.0);
    EXPECT_EQ(parameterNormalizedFromPlain(kLog, 20.0), 0.0);
    EXPECT_EQ(parameterNormalizedFromPlain(kLog, 20000.0), 1.0);
    // Out of the range and NaN: on the ends, never a NaN or a log of 0 or less.
    for (double plain : {0.0, -5.0, 10.0, -kInf, kNaN}) EXPECT_EQ(parameterNormalizedFromPlain(kLog, plain), 0.0) << plain;
    for (double plain : {20000.5, 1e9, kInf}) EXPECT_EQ(parameterNormalizedFromPlain(kLog, plain), 1.0) << plain;
    // 64-bit: a round trip through every thousandth keeps the plain value to
    // double precision, which a float's exponent would not.
    for (int k = 0; k <= 1000; ++k) {
        const double plain = parameterPlainFromNormalized(kLog, k / 1000.0);
        EXPECT_NEAR(parameterNormalizedFromPlain(kLog, plain), k / 1000.0, 1e-15) << k;
    }
}

// A host's plain value: NaN to the minimum, clamped, and on a discrete row
// to the nearest step, halves away from zero; continuous rows keep theirs.
TEST(ParameterMapping, HostValuesSnapToTheRowsSteps) {
    struct Case {
        const parameterDef* row;
        double value, applied;
    } cases[] = {
        {&kInt, 7.5, 8.0},          {&kInt, 7.4999, 7.0},        {&kInt, 8.5, 9.0},
        {&kInt, -3.0, 0.0},         {&kInt, 60.0, 48.0},         {&kInt, kNaN, 0.0},
        {&kInt, kInf, 48.0},        {&kIntAround0, 2.5, 3.0},    {&kIntAround0, -2.5, -3.0},
        {&kIntAround0, -2.4, -2.0}, {&kIntAround0, -0.5, -1.0},  {&kIntAround0, 0.5, 1.0},
        {&kBool, 0.5, 1.0},         {&kBool, 0.49, 0.0},         {&kBool, -1.0, 0.0},
        {&kBool, 2.0, 1.0},         {&kEnum, 1.5, 2.0},          {&kEnum, 1.2, 1.0},
        {&kEnum, 9.0, 2.0},         {&kEnum, -9.0, 0.0},         {&kEnum, kNaN, 0.0},
        {&kStepped, 0.25, 0.5},     {&kStepped, -0.25, -0.5},    {&kStepped, 0.2, 0.0},
        {&kStepped, -11.9, -12.0},  {&kStepped, 11.76, 12.0},    {&kStepped, 99.0, 12.0},
        {&kTenths, 0.3, 0.3},       {&kTenths, 0.34, 0.3},       {&kTenths, 0.7, 0.7},
        {&kTenths, 0.96, 1.0},      {&kLog, 1234.5, 1234.5},     {&kLog, 1.0, 20.0},
        {&kLog, kNaN, 20.0},        {&kLog, 3e4, 20000.0},       {&kFrom40, 1234.5678, 1234.5678},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parameterPlainFromHostValue(*c.row, c.value), c.applied) << c.row->symbol << " " << c.value;
    }
    EXPECT_FALSE(std::signbit(parameterPlainFromHostValue(kIntAround0, -0.4)));
    EXPECT_FALSE(std::signbit(parameterPlainFromHostValue(kStepped, -0.0)));
}

// The rules the table's static check holds a row to, one broken at a time.
TEST(ParameterMapping, RowsBreakingAKindsRuleAreInvalid) {
    auto with = [](parameterDef row, auto change) {
        change(row);
        return row;
    };
    struct Case {
        const char* name;
        parameterDef row;
    } cases[] = {
        {"hundredths on an int", with(kInt, [](parameterDef& r) { r.text = parameterText::hundredths; })},
        {"hundredths below 0", with(kStepped, [](parameterDef& r) { r.text = parameterText::hundredths; })},
        {"labels on a float", with(kLog, [](parameterDef& r) { r.text = parameterText::labels; })},
        {"a list without its labels' text", with(kEnum, [](parameterDef& r) { r.text = parameterText::decimals; })},
        {"log from 0", with(kLog, [](parameterDef& r) { r.minimum = 0; })},
        {"log on an int", with(kInt, [](parameterDef& r) { r.mapping = parameterMapping::logarithmic; })},
        {"log with a step", with(kLog, [](parameterDef& r) { r.step = 10; })},
        {"an int from a half", with(kInt, [](parameterDef& r) { r.minimum = 0.5; })},
        {"an int default off its steps", with(kInt, [](parameterDef& r) { r.defaultValue = 8.5; })},
        {"a bool to 2", with(kBool, [](parameterDef& r) { r.maximum = 2; })},
        {"a bool of three labels", with(kBool, [](parameterDef& r) { r.labelCount = 3; })},
        {"a list's maximum past its labels", with(kEnum, [](parameterDef& r) { r.maximum = 3; })},
        {"a range not a whole number of steps", with(kStepped, [](parameterDef& r) { r.step = 0.7; })},
        {"a stepped default off its steps", with(kTenths, [](parameterDef& r) { r.defaultValue = 0.35; })},
        {"bypass on a float", with(kStepped, [](parameterDef& r) { r.flags = parameterIsBypass; })},
    };
    for (const Case& c : cases) EXPECT_FALSE(parameterRowValid(c.row)) << c.name;
}

}  // namespace
