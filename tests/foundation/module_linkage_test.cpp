// What the built modules show the dynamic loader: exactly the entry points
// in the dynamic symbol table. The libraries they need are checked for every
// module of every format by elf_linkage_check.cmake.
#include <gtest/gtest.h>
#include <stdio.h>

#include <set>
#include <sstream>
#include <string>

#include "editions.h"
#include "module_loader.h"

namespace {

std::string run(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    EXPECT_EQ(pclose(pipe), 0) << command;
    return out;
}

std::string moduleFile(const editionFacts& e) {
    return vthost::moduleFileInBundle(vthost::bundlePath(e.bundle));
}

// Names of the defined dynamic symbols (nm prints: address, type, name).
std::set<std::string> exportedSymbols(const std::string& file) {
    std::set<std::string> names;
    std::istringstream lines(run("nm -D --defined-only '" + file + "'"));
    std::string address, type, name;
    while (lines >> address >> type >> name) names.insert(name);
    return names;
}

TEST(ModuleLinkage, ExportsExactlyTheEntryPoints) {
    std::set<std::string> entries = {"GetPluginFactory", "ModuleEntry", "ModuleExit"};
    EXPECT_EQ(exportedSymbols(moduleFile(kEditions[0])), entries);
    // The object-wrapper edition also offers its text parser under its C++ name.
    entries.insert("_Z8TCharToDPKDsPd");
    EXPECT_EQ(exportedSymbols(moduleFile(kEditions[1])), entries);
}

}  // namespace
