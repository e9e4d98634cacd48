// The shipped plug-in's parameter table, written out: its one parameter.
// Every other test reads it from the generated table, so this is the one
// test a plug-in made from this one changes with its table. (The identity is
// held to the release by Shipped.AsSaved, byte for byte.)
#include <gtest/gtest.h>

#include "delay_row.h"
#include "table_values.h"

namespace {

TEST(ShippedTable, OneDelayParameterOf0To1000MsDefault0) {
    if (!VT_TABLE_IS_PROJECTS) GTEST_SKIP() << "built from another table than the project's parameters.json";
    ASSERT_EQ(dataParameterCount, 1);
    const parameterDef& p = vttable::delayRow();
    EXPECT_EQ(&p, &dataParameters[0]);
    EXPECT_EQ(p.id, 0x19151A83u);
    EXPECT_STREQ(p.symbol, "delay");
    EXPECT_STREQ(p.name, "Delay");
    EXPECT_STREQ(p.unit, "ms");
    EXPECT_EQ(p.minimum, 0.0);
    EXPECT_EQ(p.maximum, 1000.0);
    EXPECT_EQ(p.defaultValue, 0.0);
    EXPECT_EQ(p.mapping, parameterMapping::linear);
    EXPECT_EQ(p.text, parameterText::hundredths);
    EXPECT_EQ(delayEffectMaxDelay, 1.0f) << "the delay line holds exactly one second";
    EXPECT_STREQ(p.comment,
                 "The delay time in milliseconds. A time between two samples is interpolated linearly.");
}

}  // namespace
