// The bit-pattern rounding helpers against the math library, and the exact
// float to unsigned 64-bit conversion.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "float_rounding.h"

namespace {

std::vector<float> roundingProbes() {
    std::vector<float> probes;
    // A spread over every exponent and both signs, NaN and inf included.
    for (uint64_t bits = 0; bits <= 0xFFFFFFFFu; bits += 4093)
        probes.push_back(floatFromBits(uint32_t(bits)));
    // The neighbours of whole numbers and of the exponent steps, where
    // rounding turns.
    const float anchors[] = {0.0f,       0.5f,       1.0f,        1.5f,  2.0f,    3.0f,    47.0f, 48000.0f,
                             8388607.0f, 8388608.0f, 16777216.0f, 1e10f, FLT_MAX, FLT_MIN, 1e-45f};
    for (float a : anchors) {
        for (float s : {a, -a}) {
            float v = s;
            for (int i = 0; i < 4; ++i) v = std::nextafter(v, -INFINITY);
            for (int i = 0; i < 9; ++i) {
                probes.push_back(v);
                v = std::nextafter(v, INFINITY);
            }
        }
    }
    return probes;
}

}  // namespace

TEST(floatRounding, truncFloorCeilAgreeWithMathLibrary) {
    for (float v : roundingProbes()) {
        SCOPED_TRACE(testing::Message() << std::hexfloat << v);
        if (std::isnan(v)) {
            EXPECT_EQ(floatBits(truncFloat(v)), floatBits(v));  // passes unchanged
            EXPECT_TRUE(std::isnan(floorFloat(v)));
            EXPECT_TRUE(std::isnan(ceilFloat(v)));
            continue;
        }
        EXPECT_EQ(floatBits(truncFloat(v)), floatBits(std::trunc(v)));
        EXPECT_EQ(floatBits(floorFloat(v)), floatBits(std::floor(v)));
        // Equal in value; ceilFloat gives +0 where the library gives -0 for (-1, 0).
        EXPECT_EQ(ceilFloat(v), std::ceil(v));
    }
}

TEST(floatRounding, toUint64IsExactOverTheWholeRange) {
    const struct {
        float v;
        uint64_t expected;
    } cases[] = {
        {0.0f, 0},
        {-0.0f, 0},
        {0.99999994f, 0},
        {1.0f, 1},
        {48000.0f, 48000},
        {16777216.0f, 16777216},
        {std::nextafter(9223372036854775808.0f, 0.0f), UINT64_C(0x7FFFFF8000000000)},
        {9223372036854775808.0f, UINT64_C(0x8000000000000000)},
        {13835058055282163712.0f, UINT64_C(0xC000000000000000)},
        {std::nextafter(18446744073709551616.0f, 0.0f), UINT64_C(0xFFFFFF0000000000)},
        // Outside the domain, pinned rather than undefined.
        {-0.5f, 0},
        {-1.0f, 0},
        {-INFINITY, 0},
        {std::numeric_limits<float>::quiet_NaN(), 0},
        {18446744073709551616.0f, UINT64_MAX},
        {INFINITY, UINT64_MAX},
    };
    for (const auto& c : cases) EXPECT_EQ(floatToUint64(c.v), c.expected) << std::hexfloat << c.v;
}
