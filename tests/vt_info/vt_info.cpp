// vt-info: prints what a host reads from a plug-in, for a person to read
// and for the suite to check. Usage:
//   vt-info [--rate HZ] PATH...
// where each PATH is a .vst3 bundle, a .clap file or an .lv2 bundle.
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "plugin_report.h"

namespace {

int usage() {
    std::cerr << "usage: vt-info [--rate HZ] PATH...\n"
                 "  PATH: a .vst3 bundle, a .clap file or an .lv2 bundle\n"
                 "  --rate HZ: the sample rate latency and tail are read at (default 48000)\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    vtinfo::ReportOptions options;
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--rate") == 0 && i + 1 < argc) {
            char* end = nullptr;
            options.sampleRate = std::strtod(argv[++i], &end);
            if (end == argv[i] || *end != '\0' || !(options.sampleRate > 0)) return usage();
        } else if (std::strcmp(argv[i], "--help") == 0 || argv[i][0] == '-') {
            return usage();
        } else {
            paths.push_back(argv[i]);
        }
    }
    if (paths.empty()) return usage();
    int result = 0;
    for (size_t i = 0; i < paths.size(); ++i) {
        if (i > 0) std::cout << "\n";
        const int one = vtinfo::reportPlugin(std::cout, paths[i], options);
        if (one > result) result = one;
    }
    return result;
}
