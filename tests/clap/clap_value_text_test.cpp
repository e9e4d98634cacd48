// The "Delay" value as text in the host's UTF-8 buffers: the same texts as
// the VST3 edition shows, and typed text parsed to the same numbers, checked
// against that edition's controller loaded beside the plug-in; the buffer's
// capacity and the refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "clap_plugin_driver.h"
#include "module_loader.h"
#include "vst3.h"

namespace vtclap {
namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// The VST3 plain-glue edition's controller, for its texts.
class Vst3Controller {
  public:
    Vst3Controller() : module_(vthost::bundlePath("vt_example_fx_delay"), true) {
        Steinberg_IPluginFactory3* factory = module_.ok() ? module_.factory() : nullptr;
        Steinberg_PClassInfo info;
        if (!factory || factory->lpVtbl->getClassInfo(factory, 1, &info) != Steinberg_kResultOk) return;
        void* obj = nullptr;
        factory->lpVtbl->createInstance(factory, info.cid, Steinberg_Vst_IEditController_iid, &obj);
        controller_ = static_cast<Steinberg_Vst_IEditController*>(obj);
        if (controller_) controller_->lpVtbl->initialize(controller_, nullptr);
    }
    ~Vst3Controller() {
        if (!controller_) return;
        controller_->lpVtbl->terminate(controller_);
        controller_->lpVtbl->release(controller_);
    }
    bool ok() const { return controller_ != nullptr; }

    // Its text of a normalized value, as ASCII (every unit it writes is).
    std::string text(double normalized) const {
        Steinberg_Vst_String128 units = {};
        controller_->lpVtbl->getParamStringByValue(controller_, kDelayId, normalized, units);
        std::string ascii;
        for (size_t i = 0; i < 128 && units[i]; ++i) ascii.push_back(static_cast<char>(units[i]));
        return ascii;
    }
    double normalized(const std::string& ascii) const {
        std::vector<Steinberg_Vst_TChar> units(ascii.begin(), ascii.end());
        units.push_back(0);
        double n = -1;
        controller_->lpVtbl->getParamValueByString(controller_, kDelayId, units.data(), &n);
        return n;
    }

  private:
    vthost::LoadedModule module_;
    Steinberg_Vst_IEditController* controller_ = nullptr;
};

class ClapValueText : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(p.ok()) << p.error();
        ASSERT_TRUE(vst3.ok()) << "the VST3 controller";
    }
    std::string text(double plain, uint32_t capacity = 256) {
        std::vector<char> buffer(capacity + 1, '#');
        if (!p.params->value_to_text(p.plugin, kDelayId, plain, buffer.data(), capacity)) return "(refused)";
        return buffer.data();
    }
    ClapPlugin p;
    Vst3Controller vst3;
};

// The VST3 edition shows normalized n as the text of 1000 * n; the CLAP
// host passes that plain value itself.
TEST_F(ClapValueText, TextsAreTheVst3EditionsTexts) {
    std::vector<double> normalized = {0.0,    -0.0,     0.00001, 0.0001,  0.0003, 0.0005,   0.0007, 0.001,
                                      0.0015, 0.012345, 0.0199,  0.09999, 0.1,    0.123456, 0.5,    0.999999,
                                      1.0,    2.0,      -0.001,  kNaN,    kInf,   -kInf,    1e125,  -1e124};
    for (int i = 0; i <= 4000; ++i) normalized.push_back(i * 0.000251);
    for (double n : normalized) EXPECT_EQ(text(1000.0 * n + 0.0), vst3.text(n)) << n;
    // A few as the user reads them.
    EXPECT_EQ(text(500), "500.00");
    EXPECT_EQ(text(12.345), "12.34");
    EXPECT_EQ(text(0.3), "0.29");
    EXPECT_EQ(text(1000), "1000.00");
    EXPECT_EQ(text(kNaN), ".00");
}

TEST_F(ClapValueText, TypedTextsParseAsInTheVst3Edition) {
    const struct {
        const char* text;
        double plain;
    } rows[] = {{"500", 500},        {"1000.00", 1000}, {".5", 0.5},    {"5.", 5},  {"-5", -5},
                {"-.5", -0.5},       {"500 ms", 500},   {"1.2.3", 1.2}, {"1e3", 1}, {"1,5", 1},
                {"+5", 0},           {" 5", 0},         {"abc", 0},     {"", 0},    {"2000", 2000},
                {"\xEF\xBC\x95", 0}, {"12\xC3\xA9", 12}};
    for (const auto& r : rows) {
        double plain = -7;
        ASSERT_TRUE(p.params->text_to_value(p.plugin, kDelayId, r.text, &plain)) << r.text;
        EXPECT_EQ(plain, r.plain) << r.text;
        EXPECT_EQ(plain / 1000.0, vst3.normalized(r.text)) << r.text;
    }
    for (const char* typed : {"12.345", "0.29", "999.999", "3.14159"}) {
        double plain = -7;
        ASSERT_TRUE(p.params->text_to_value(p.plugin, kDelayId, typed, &plain));
        EXPECT_EQ(plain / 1000.0, vst3.normalized(typed)) << typed;
    }
}

// Shown and typed back, a value comes back cut to two decimals.
TEST_F(ClapValueText, ShownTextTypedBackGivesTheCutValue) {
    const struct {
        double plain, back;
    } rows[] = {{12.345, 12.34}, {250.0, 250.0}, {1000.0, 1000.0}, {0.0, 0.0}, {1.5, 1.5}, {999.999, 999.99}};
    for (const auto& r : rows) {
        double back = -1;
        ASSERT_TRUE(p.params->text_to_value(p.plugin, kDelayId, text(r.plain).c_str(), &back));
        EXPECT_EQ(back, r.back) << r.plain;
    }
}

// The text goes whole into the host's buffer or not at all; nothing is
// written past its zero. Unknown ids and missing buffers are refused.
TEST_F(ClapValueText, CapacityAndRefusals) {
    EXPECT_EQ(text(1000, 8), "1000.00") << "seven characters and the zero fit in eight";
    EXPECT_EQ(text(1000, 7), "(refused)");
    EXPECT_EQ(text(0, 5), "0.00");
    EXPECT_EQ(text(0, 4), "(refused)");
    EXPECT_EQ(text(0, 0), "(refused)");

    char buffer[32];
    std::memset(buffer, '#', sizeof buffer);
    ASSERT_TRUE(p.params->value_to_text(p.plugin, kDelayId, 5, buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "5.00");
    for (size_t i = 5; i < sizeof buffer; ++i) EXPECT_EQ(buffer[i], '#') << i;
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_FALSE(p.params->value_to_text(p.plugin, kDelayId + 1, 5, buffer, sizeof buffer));
    EXPECT_EQ(buffer[0], '#');
    EXPECT_FALSE(p.params->value_to_text(p.plugin, kDelayId, 5, nullptr, 32));

    double v = -7;
    EXPECT_FALSE(p.params->text_to_value(p.plugin, kDelayId + 1, "5", &v));
    EXPECT_EQ(v, -7);
    EXPECT_FALSE(p.params->text_to_value(p.plugin, kDelayId, nullptr, &v));
    EXPECT_FALSE(p.params->text_to_value(p.plugin, kDelayId, "5", nullptr));
}

}  // namespace
}  // namespace vtclap
