// Reads vt-info's report back for the tests: lines "kind key=value ...",
// quoted values unquoted, and each parameter with the value lines below it.
#ifndef VT_INFO_REPORT_READER_H
#define VT_INFO_REPORT_READER_H

#include <map>
#include <string>
#include <vector>

namespace vtinfo {

struct ReportLine {
    size_t indent = 0;
    std::string kind;
    std::map<std::string, std::string> fields;  // key to value, quotes removed
    std::vector<std::string> words;             // the values given without a key

    // The value of key, or "(missing key)" so that a comparison shows it.
    std::string operator[](const std::string& key) const;
    double numberOf(const std::string& key) const;
};

struct ReportedParameter {
    ReportLine line;
    std::vector<ReportLine> values;
};

std::vector<ReportLine> readReport(const std::string& text);
std::vector<ReportLine> linesOfKind(const std::vector<ReportLine>& lines, const std::string& kind);
std::vector<ReportedParameter> parametersOf(const std::vector<ReportLine>& lines);

}  // namespace vtinfo

#endif
