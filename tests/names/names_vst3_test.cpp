// Both VST3 editions of the names test build through their factories and
// controllers: every text of plugin.json and parameters.json in UTF-8 where
// the record holds 8-bit text and in UTF-16 where it holds wide text, cut
// only between whole characters where the field is too short. The expected
// texts come from the generated headers, converted by the standard library.
#include <gtest/gtest.h>
#include <string.h>

#include <string>

#include "fitted_text.h"
#include "identity_table.h"
#include "module_loader.h"
#include "parameter_table.h"
#include "vst3.h"

namespace {

using vtnames::fitted;
using vtnames::utf16;

constexpr parameterDef kRows[] = {
#include "parameter_table_data.h"
};

std::u16string wideField(const Steinberg_char16* field, size_t units) {
    size_t n = 0;
    while (n < units && field[n]) ++n;
    for (size_t i = n; i < units; ++i) EXPECT_EQ(field[i], 0) << "unit " << i << " after the text";
    return std::u16string(field, n);
}

std::string narrowField(const char* field, size_t bytes) { return std::string(field, strnlen(field, bytes)); }

class NamesVst3 : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        module = std::make_unique<vthost::LoadedModule>(vthost::bundlePath(edition().bundle), true);
        ASSERT_TRUE(module->ok()) << module->error();
        factory = module->factory();
        ASSERT_NE(factory, nullptr);
    }
    const identityEdition& edition() const { return identityEditions[GetParam()]; }
    std::string className(int index) const {
        return std::string(edition().productName) + (index == 0 ? "" : " Controller");
    }
    std::unique_ptr<vthost::LoadedModule> module;
    Steinberg_IPluginFactory3* factory = nullptr;
};

TEST_P(NamesVst3, FactoryAndClassTextsInBothForms) {
    Steinberg_PFactoryInfo info;
    memset(&info, 0xCC, sizeof info);
    ASSERT_EQ(factory->lpVtbl->getFactoryInfo(factory, &info), Steinberg_kResultOk);
    EXPECT_EQ(narrowField(info.vendor, sizeof info.vendor), fitted(std::string(VT_PRODUCT_VENDOR), 64));

    for (int index = 0; index < 2; ++index) {
        SCOPED_TRACE(className(index));
        Steinberg_PClassInfo c1;
        Steinberg_PClassInfo2 c2;
        Steinberg_PClassInfoW cw;
        ASSERT_EQ(factory->lpVtbl->getClassInfo(factory, index, &c1), Steinberg_kResultOk);
        ASSERT_EQ(factory->lpVtbl->getClassInfo2(factory, index, &c2), Steinberg_kResultOk);
        ASSERT_EQ(factory->lpVtbl->getClassInfoUnicode(factory, index, &cw), Steinberg_kResultOk);
        EXPECT_EQ(narrowField(c1.name, sizeof c1.name), fitted(className(index), sizeof c1.name));
        EXPECT_EQ(narrowField(c2.name, sizeof c2.name), fitted(className(index), sizeof c2.name));
        EXPECT_EQ(wideField(cw.name, 64), fitted(utf16(className(index)), 64));
        EXPECT_EQ(wideField(cw.version, 64), utf16(VT_PRODUCT_VERSION));
    }
}

// The product name was made to end with a four-byte character whose
// surrogate pair would end on the wide field's last unit, the zero's place.
TEST_P(NamesVst3, TheCutNeverSplitsASurrogatePair) {
    Steinberg_PClassInfoW cw;
    ASSERT_EQ(factory->lpVtbl->getClassInfoUnicode(factory, 0, &cw), Steinberg_kResultOk);
    const std::u16string full = utf16(edition().productName);
    ASSERT_GE(full.size(), 64u) << "the test name no longer reaches the field's end";
    const std::u16string shown = wideField(cw.name, 64);
    EXPECT_EQ(shown, full.substr(0, 62));
    EXPECT_EQ(full[62] & 0xFC00, 0xD800) << "the 63rd unit is a pair's first half";
}

TEST_P(NamesVst3, ParameterTitlesAndUnitsInUtf16) {
    void* obj = nullptr;
    Steinberg_PClassInfo controllerClass;
    ASSERT_EQ(factory->lpVtbl->getClassInfo(factory, 1, &controllerClass), Steinberg_kResultOk);
    ASSERT_EQ(factory->lpVtbl->createInstance(factory, controllerClass.cid, Steinberg_Vst_IEditController_iid, &obj),
              Steinberg_kResultOk);
    auto* controller = static_cast<Steinberg_Vst_IEditController*>(obj);
    ASSERT_EQ(controller->lpVtbl->getParameterCount(controller), static_cast<int>(sizeof kRows / sizeof kRows[0]));
    for (int i = 0; i < controller->lpVtbl->getParameterCount(controller); ++i) {
        SCOPED_TRACE(kRows[i].name);
        Steinberg_Vst_ParameterInfo info;
        ASSERT_EQ(controller->lpVtbl->getParameterInfo(controller, i, &info), Steinberg_kResultOk);
        EXPECT_EQ(wideField(info.title, 128), fitted(utf16(kRows[i].name), 128));
        EXPECT_EQ(wideField(info.shortTitle, 128), fitted(utf16(kRows[i].name), 128));
        EXPECT_EQ(wideField(info.units, 128), fitted(utf16(kRows[i].unit), 128));
    }
    controller->lpVtbl->release(controller);
}

INSTANTIATE_TEST_SUITE_P(BothEditions, NamesVst3, ::testing::Range(0, static_cast<int>(identityEditionCount)));

}  // namespace
