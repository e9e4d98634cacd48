// What the built modules show the dynamic loader: exactly the entry points
// in the dynamic symbol table, and no runtime a host might lack. Plug-ins are
// loaded into hosts built against other runtime versions, so the plain-glue
// module needs the C library alone and the object-wrapper module carries its
// C++ runtime inside.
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

std::set<std::string> neededLibraries(const std::string& file) {
    std::set<std::string> libs;
    std::istringstream lines(run("readelf -d '" + file + "'"));
    std::string line;
    while (std::getline(lines, line)) {
        if (line.find("(NEEDED)") == std::string::npos) continue;
        size_t open = line.find('['), close = line.find(']');
        if (open != std::string::npos && close != std::string::npos)
            libs.insert(line.substr(open + 1, close - open - 1));
    }
    return libs;
}

TEST(ModuleLinkage, ExportsExactlyTheEntryPoints) {
    std::set<std::string> entries = {"GetPluginFactory", "ModuleEntry", "ModuleExit"};
    EXPECT_EQ(exportedSymbols(moduleFile(kEditions[0])), entries);
    // The object-wrapper edition also offers its text parser under its C++ name.
    entries.insert("_Z8TCharToDPKDsPd");
    EXPECT_EQ(exportedSymbols(moduleFile(kEditions[1])), entries);
}

TEST(ModuleLinkage, NeedsNoRuntimeBeyondTheCLibrary) {
#ifdef VT_SANITIZED
    GTEST_SKIP() << "sanitizer builds link the sanitizer runtime";
#endif
    EXPECT_EQ(neededLibraries(moduleFile(kEditions[0])), std::set<std::string>{"libc.so.6"});
    // The C++ runtime is linked in statically; the C library's maths part may remain.
    for (const std::string& lib : neededLibraries(moduleFile(kEditions[1])))
        EXPECT_TRUE(lib == "libc.so.6" || lib == "libm.so.6") << lib;
}

}  // namespace
