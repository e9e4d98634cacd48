// vt-info's reports: what a host reads from a VST3 bundle, a CLAP file or
// an LV2 bundle, as plain text lines "kind key=value ...", indented by what
// they belong to. Every format prints its parameters with the same keys
// (id, name, unit, min, max, default, plain values) and the same "value"
// points, so that one reader compares any of them with a table.
#ifndef VT_INFO_PLUGIN_REPORT_H
#define VT_INFO_PLUGIN_REPORT_H

#include <ostream>
#include <string>

namespace vtinfo {

struct ReportOptions {
    double sampleRate = 48000;  // the rate the plug-in is activated at for latency and tail
    int maxBlock = 4096;
};

// The points of each parameter's range shown with their text and the text
// read back: fractions of the range, minimum to maximum.
constexpr double kValuePoints[] = {0, 0.25, 0.5, 1};

// A parameter's kind as a host's generic editor tells it from what the
// format gives: "enum" (a list of labels), "bool" (an on/off switch, or
// steps of 1 from 0 to 1), "int" (a step of 1 between whole numbers),
// "stepped" (other steps) or "float" (continuous). A kind whose values
// have labels (enum, bool) gets one "label" line per value below the
// parameter, and every format gives its steps and flags.
std::string kindText(bool list, bool toggle, int steps, double min, double max);
inline bool hasLabels(const std::string& kind) { return kind == "enum" || kind == "bool"; }
// The audio channels a host sees each way, summed over the buses or ports.
void reportChannels(std::ostream& out, long in, long out_);

// Each writes the report and returns 0, or writes an "error" line and
// returns 1 when the module does not load or a host's first calls fail.
int reportVst3(std::ostream& out, const std::string& bundle, const ReportOptions& options);
int reportClap(std::ostream& out, const std::string& file, const ReportOptions& options);
int reportLv2(std::ostream& out, const std::string& bundle, const ReportOptions& options);

// Chooses by the path's extension: .vst3, .clap or .lv2 (2 for another).
int reportPlugin(std::ostream& out, const std::string& path, const ReportOptions& options);

}  // namespace vtinfo

#endif
