// What an ELF module shows the dynamic loader, read with the binutils tools:
// the defined dynamic symbols and the libraries it needs.
#ifndef VT_TEST_HOST_ELF_TABLES_H
#define VT_TEST_HOST_ELF_TABLES_H

#include <set>
#include <string>

namespace vthost {

// Names of the defined dynamic symbols (nm -D --defined-only).
std::set<std::string> exportedSymbols(const std::string& file);

// The NEEDED entries of the dynamic section (readelf -d).
std::set<std::string> neededLibraries(const std::string& file);

}  // namespace vthost

#endif
