/*
 * Turns the given path into a full one and hands it to the VST3, CLAP or LV2 report by its ending,
 * and holds the kind rule and channel line that the reports share.
 */
#include "plugin_report.h"

#include <filesystem>
#include <system_error>

namespace vtinfo {

namespace {

// Trailing separators are dropped first, so "x.lv2/" still matches; the comparison is
// case-sensitive.
bool endsWith(std::string path, const std::string& suffix) {
    while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
    return path.size() >= suffix.size() &&
           path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

std::string kindText(bool list, bool toggle, int steps, double min, double max) {
    if (list) return "enum";
    if (toggle || (steps == 1 && min == 0 && max == 1)) return "bool";
    // A range of 0 to 10 in 10 steps is "int", while 0 to 1 in 4 steps is "stepped".
    if (steps > 0 && steps == max - min) return "int";
    return steps > 0 ? "stepped" : "float";
}

void reportChannels(std::ostream& out, long in, long out_) {
    out << "  channels in=" << in << " out=" << out_ << "\n";
}

int reportPlugin(std::ostream& out, const std::string& given, const ReportOptions& options) {
    // Hosts open modules by their full path; a bare file name would send
    // the loader through the library search path instead.
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(given, error);
    const std::string path = error ? given : full.string();
    if (endsWith(path, ".vst3")) return reportVst3(out, path, options);
    if (endsWith(path, ".clap")) return reportClap(out, path, options);
    if (endsWith(path, ".lv2")) return reportLv2(out, path, options);
    out << "error \"not a .vst3 bundle, a .clap file or an .lv2 bundle: " << path << "\"\n";
    return 2;
}

}  // namespace vtinfo
