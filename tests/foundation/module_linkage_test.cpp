// What the built modules show the dynamic loader: exactly the entry points
// in the dynamic symbol table. The libraries every module of every format
// needs are checked by elf_linkage_check.cmake (ModuleLinkage.<module>).
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "editions.h"
#include "elf_tables.h"
#include "module_loader.h"

namespace {

std::string moduleFile(const editionFacts& e) {
    return vthost::moduleFileInBundle(vthost::bundlePath(e.bundle));
}

TEST(ModuleLinkage, ExportsExactlyTheEntryPoints) {
    std::set<std::string> entries = {"GetPluginFactory", "ModuleEntry", "ModuleExit"};
    EXPECT_EQ(vthost::exportedSymbols(moduleFile(kEditions[0])), entries);
    // The object-wrapper edition also offers its text parser under its C++ name.
    entries.insert("_Z8TCharToDPKDsPd");
    EXPECT_EQ(vthost::exportedSymbols(moduleFile(kEditions[1])), entries);
}

}  // namespace
