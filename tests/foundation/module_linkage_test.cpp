// What the built modules show the dynamic loader: exactly the entry points
// in the dynamic symbol table, and no runtime a host might lack. Plug-ins are
// loaded into hosts built against other runtime versions, so the plain-glue
// module needs the C library alone and the object-wrapper module carries its
// C++ runtime inside.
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

TEST(ModuleLinkage, NeedsNoRuntimeBeyondTheCLibrary) {
#ifdef VT_SANITIZED
    GTEST_SKIP() << "sanitizer builds link the sanitizer runtime";
#endif
    EXPECT_EQ(vthost::neededLibraries(moduleFile(kEditions[0])), std::set<std::string>{"libc.so.6"});
    // The C++ runtime is linked in statically; the C library's maths part may remain.
    for (const std::string& lib : vthost::neededLibraries(moduleFile(kEditions[1])))
        EXPECT_TRUE(lib == "libc.so.6" || lib == "libm.so.6") << lib;
}

}  // namespace
