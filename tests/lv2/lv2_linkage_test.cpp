// What the LV2 module shows the dynamic loader: lv2_descriptor alone in its
// dynamic symbol table, and no library but the C library.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "elf_tables.h"
#include "lv2_module.h"

namespace {

TEST(Lv2Linkage, ExportsLv2DescriptorAlone) {
    EXPECT_EQ(vthost::exportedSymbols(vtlv2::moduleFile()), std::set<std::string>{"lv2_descriptor"});
}

TEST(Lv2Linkage, NeedsNoRuntimeBeyondTheCLibrary) {
#ifdef VT_SANITIZED
    GTEST_SKIP() << "sanitizer builds link the sanitizer runtime";
#endif
    EXPECT_EQ(vthost::neededLibraries(vtlv2::moduleFile()), std::set<std::string>{"libc.so.6"});
}

}  // namespace
