// The shipped plug-in's definition, written out: its one parameter and its
// identity. Every other test reads these from the generated table and
// identity headers, so this is the one test a plug-in made from this one
// changes. The bytes of the ids are checked as well as their text, in the
// two layouts the modules store them in.
#include <gtest/gtest.h>
#include <string.h>

#include <string>

#include "editions.h"
#include "product.h"
#include "table_values.h"

namespace {

TEST(ShippedTable, OneDelayParameterOf0To1000MsDefault0) {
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

TEST(ShippedTable, Identity) {
    EXPECT_STREQ(VT_PRODUCT_NAME, "Valtrec non-smoothed delay line example");
    EXPECT_STREQ(VT_PRODUCT_VENDOR, "Quellmar");
    EXPECT_STREQ(VT_PRODUCT_URL, "https://www.quellmar.com");
    EXPECT_STREQ(VT_PRODUCT_EMAIL, "support@quellmar.com");
    EXPECT_STREQ(
        VT_PRODUCT_DESCRIPTION,
        "A mono delay line of 0 to 1000 ms, with linear interpolation between samples and no smoothing "
        "of delay changes.");
    EXPECT_STREQ(VT_PRODUCT_LICENSE_URL, "https://spdx.org/licenses/MIT");
    EXPECT_STREQ(VT_PRODUCT_VERSION, "1.4.0.1");
    EXPECT_STREQ(VT_CLAP_PLUGIN_ID, "com.quellmar.vt-example-delay");
    EXPECT_STREQ(VT_LV2_PLUGIN_URI, "https://www.quellmar.com/plugins/vt_example_delay");
    EXPECT_STREQ(VT_PLUGIN_BUNDLE, "vt_example_delay");
}

TEST(ShippedTable, EditionsAndTheirIdsInBothLayouts) {
    const struct {
        const char* bundle;
        const char* productName;
        uint8_t pluginCidPosix[16], controllerCidPosix[16], pluginCidWindows[16], controllerCidWindows[16];
    } shipped[2] = {
        {"vt_example_fx_delay",
         "Valtrec non-smoothed delay line example",
         {0x26, 0x56, 0xCC, 0x61, 0xB7, 0x46, 0x46, 0x3D, 0x8F, 0xF7, 0xDF, 0xA4, 0x1A, 0xA4, 0xD4, 0x26},
         {0x64, 0xFB, 0x08, 0xDB, 0x42, 0xE6, 0x4A, 0x6A, 0xAE, 0x3F, 0xE3, 0x0A, 0x55, 0x36, 0x3B, 0xB6},
         {0x61, 0xCC, 0x56, 0x26, 0x46, 0xB7, 0x3D, 0x46, 0x8F, 0xF7, 0xDF, 0xA4, 0x1A, 0xA4, 0xD4, 0x26},
         {0xDB, 0x08, 0xFB, 0x64, 0xE6, 0x42, 0x6A, 0x4A, 0xAE, 0x3F, 0xE3, 0x0A, 0x55, 0x36, 0x3B, 0xB6}},
        {"vt_example_fxpp_delay",
         "Valtrec non-smoothed delay line example (C++)",
         {0xC3, 0x0D, 0xAB, 0x00, 0xEA, 0x14, 0x44, 0x59, 0x87, 0x10, 0x20, 0x69, 0xC7, 0xB0, 0x07, 0x29},
         {0x46, 0xE6, 0xF9, 0x10, 0xB4, 0xC8, 0x44, 0x87, 0x89, 0x8A, 0x07, 0xBA, 0x83, 0xDD, 0x03, 0x3B},
         {0x00, 0xAB, 0x0D, 0xC3, 0x14, 0xEA, 0x59, 0x44, 0x87, 0x10, 0x20, 0x69, 0xC7, 0xB0, 0x07, 0x29},
         {0x10, 0xF9, 0xE6, 0x46, 0xC8, 0xB4, 0x87, 0x44, 0x89, 0x8A, 0x07, 0xBA, 0x83, 0xDD, 0x03, 0x3B}},
    };
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(shipped[i].bundle);
        const editionFacts& e = kEditions[i];
        EXPECT_STREQ(e.bundle, shipped[i].bundle);
        EXPECT_STREQ(e.productName, shipped[i].productName);
        EXPECT_EQ(memcmp(e.pluginCidPosix, shipped[i].pluginCidPosix, 16), 0);
        EXPECT_EQ(memcmp(e.controllerCidPosix, shipped[i].controllerCidPosix, 16), 0);
        EXPECT_EQ(memcmp(e.pluginCidWindows, shipped[i].pluginCidWindows, 16), 0);
        EXPECT_EQ(memcmp(e.controllerCidWindows, shipped[i].controllerCidWindows, 16), 0);
    }
}

}  // namespace
