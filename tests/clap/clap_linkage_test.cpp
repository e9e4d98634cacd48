// What the Linux CLAP file shows the dynamic loader: clap_entry alone in its
// dynamic symbol table, and no library but the C library.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "clap_module.h"
#include "elf_tables.h"

namespace {

TEST(ClapLinkage, ExportsClapEntryAlone) {
    EXPECT_EQ(vthost::exportedSymbols(vtclap::clapFilePath()), std::set<std::string>{"clap_entry"});
}

TEST(ClapLinkage, NeedsNoRuntimeBeyondTheCLibrary) {
#ifdef VT_SANITIZED
    GTEST_SKIP() << "sanitizer builds link the sanitizer runtime";
#endif
    EXPECT_EQ(vthost::neededLibraries(vtclap::clapFilePath()), std::set<std::string>{"libc.so.6"});
}

}  // namespace
