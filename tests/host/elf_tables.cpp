#include "elf_tables.h"

#include <stdio.h>

#include <sstream>

namespace vthost {

namespace {

// The command's output; empty when it fails, which no caller takes for a
// module's real answer (every module exports and needs something).
std::string run(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    return pclose(pipe) == 0 ? out : std::string();
}

}  // namespace

std::set<std::string> exportedSymbols(const std::string& file) {
    std::set<std::string> names;
    // nm prints: address, type, name.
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

}  // namespace vthost
