// The platform entry and exit as the loader and host call them: nested
// entries are counted, the final exit answers false, an exit without an
// entry answers true.
#include <gtest/gtest.h>

#include "editions.h"
#include "module_loader.h"

namespace {

class ModuleEntryTest : public ::testing::TestWithParam<editionFacts> {
  protected:
    void SetUp() override {
        module = std::make_unique<vthost::LoadedModule>(vthost::bundlePath(GetParam().bundle), false);
        ASSERT_TRUE(module->ok()) << module->error();
    }
    std::unique_ptr<vthost::LoadedModule> module;
};

TEST_P(ModuleEntryTest, TwoEntriesThenTwoExits) {
    EXPECT_TRUE(module->runEntry());
    EXPECT_TRUE(module->runEntry());
    EXPECT_TRUE(module->runExit());   // still entered once: nothing freed
    EXPECT_FALSE(module->runExit());  // the final exit frees the folders
    // A new round starts from scratch.
    EXPECT_TRUE(module->runEntry());
    EXPECT_FALSE(module->runExit());
}

TEST_P(ModuleEntryTest, ExitWithoutEntryAnswersTrue) {
    EXPECT_TRUE(module->runExit());   // the count goes below zero, nothing is freed
    EXPECT_TRUE(module->runEntry());  // and back to zero
    EXPECT_TRUE(module->runEntry());  // a real entry again
    EXPECT_FALSE(module->runExit());
}

INSTANTIATE_TEST_SUITE_P(Editions, ModuleEntryTest, ::testing::ValuesIn(kEditions),
                         [](const auto& info) { return editionName(info.param); });

}  // namespace
