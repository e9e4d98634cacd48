/*
 * Parses the text of a report back into lines that can be searched by kind and key. readReport
 * splits each line into its indent, its kind, its key=value fields and its loose words, using
 * readWord for the quoting. linesOfKind and parametersOf then select from that result, the latter
 * relying on the order and indent of the lines.
 */
#include "report_reader.h"

#include <cstdlib>
#include <sstream>

namespace vtinfo {

namespace {

// One word of a line from `at`: a quoted text with its escapes undone, or
// the run of characters up to the next space.
std::string readWord(const std::string& text, size_t& at) {
    // Needs `at` inside the text, which callers check first, and leaves it just past the word.
    std::string word;
    if (text[at] != '"') {
        const size_t end = text.find(' ', at);
        word = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? text.size() : end;
        return word;
    }
    for (++at; at < text.size() && text[at] != '"'; ++at) {
        if (text[at] != '\\' || at + 1 >= text.size()) {
            word += text[at];
        } else if (text[at + 1] == 'x' && at + 3 < text.size()) {
            // Two hex digits make one byte: \x41 gives 'A'. The loop's own step passes the last
            // digit.
            word += static_cast<char>(std::strtol(text.substr(at + 2, 2).c_str(), nullptr, 16));
            at += 3;
        } else {
            word += text[++at];
        }
    }
    ++at;  // the closing quote
    return word;
}

}  // namespace

std::string ReportLine::operator[](const std::string& key) const {
    const auto found = fields.find(key);
    // A missing key gives a visible text instead of failing, so a comparison shows which key was
    // absent.
    return found == fields.end() ? "(missing " + key + ")" : found->second;
}

double ReportLine::numberOf(const std::string& key) const {
    const std::string value = (*this)[key];
    char* end = nullptr;
    const double number = std::strtod(value.c_str(), &end);
    // The whole value must be a number: "none" or "12ms" gives the marker -12345.678.
    return end != value.c_str() && *end == '\0' ? number : -12345.678;
}

std::vector<ReportLine> readReport(const std::string& text) {
    std::vector<ReportLine> lines;
    std::istringstream in(text);
    for (std::string raw; std::getline(in, raw);) {
        ReportLine line;
        line.indent = raw.find_first_not_of(' ');
        if (line.indent == std::string::npos) continue;
        size_t at = line.indent;
        line.kind = readWord(raw, at);
        while (at < raw.size()) {
            while (at < raw.size() && raw[at] == ' ') ++at;
            if (at >= raw.size()) break;
            const size_t equals = raw.find('=', at);
            const size_t space = raw.find(' ', at);
            // A key needs its '=' before the next space. With no space left, npos is the largest
            // value, so the last field passes too.
            if (raw[at] != '"' && equals != std::string::npos && equals < space) {
                const std::string key = raw.substr(at, equals - at);
                at = equals + 1;
                line.fields[key] = at < raw.size() ? readWord(raw, at) : "";
            } else {
                line.words.push_back(readWord(raw, at));
            }
        }
        lines.push_back(line);
    }
    return lines;
}

std::vector<ReportLine> linesOfKind(const std::vector<ReportLine>& lines, const std::string& kind) {
    std::vector<ReportLine> found;
    for (const ReportLine& line : lines)
        if (line.kind == kind) found.push_back(line);
    return found;
}

std::vector<ReportedParameter> parametersOf(const std::vector<ReportLine>& lines) {
    std::vector<ReportedParameter> parameters;
    for (const ReportLine& line : lines) {
        if (line.kind == "parameter") {
            // Later "value" lines join this parameter only if they are indented deeper; other
            // kinds, such as "label", are passed over.
            parameters.push_back({line, {}});
        } else if (!parameters.empty() && line.indent > parameters.back().line.indent &&
                   line.kind == "value") {
            parameters.back().values.push_back(line);
        }
    }
    return parameters;
}

}  // namespace vtinfo
