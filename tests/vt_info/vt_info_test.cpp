// vt-info's reports of the built modules, read back and compared with the
// tables the modules are built from: the shipped plug-in (both VST3
// editions, CLAP, LV2) and the two-row test build, so that a row added to a
// table shows in every format without a test naming it. Then the pieces a
// report is made of, each with a table of cases.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "clap_module.h"
#include "identity_table.h"
#include "lv2_module.h"
#include "module_loader.h"
#include "plugin_channels.h"
#include "plugin_report.h"
#include "report_reader.h"
#include "report_text.h"
#include "state_record.h"
#include "state_report.h"
#include "two_table.h"
#include "utf8_from_utf16.h"

namespace vtinfo {
namespace {

enum class Format { vst3, clap, lv2 };

struct Case {
    const char* label;
    Format format;
    std::string path;
    stateTable table;
    std::string identity;  // the VST3 component's cid, the CLAP id, the LV2 URI; empty: not checked
    int channels;          // each way, as plugin.json chose them
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.label << " " << c.path; }

std::vector<Case> cases() {
    const stateTable shipped = stateTableOfPlugin();
    // Each VST3 edition the identity lists (a project may keep one).
    const char* const editionLabels[] = {"ShippedVst3PlainGlue", "ShippedVst3ObjectWrapper"};
    static_assert(identityEditionCount <= 2, "a label per edition");
    std::vector<Case> all;
    for (int i = 0; i < identityEditionCount; ++i)
        all.push_back({editionLabels[i], Format::vst3, vthost::bundlePath(identityEditions[i].bundle),
                       shipped, identityEditions[i].componentId, pluginChannels});
    all.insert(all.end(),
               {
                   {"ShippedClap", Format::clap, vtclap::clapFilePath(), shipped, VT_CLAP_PLUGIN_ID,
                    pluginChannels},
                   {"TwoRowsVst3", Format::vst3, vthost::bundlePath(vttwo::kVst3Bundle), vttwo::kTable, "",
                    vttwo::kChannels},
                   {"TwoRowsClap", Format::clap, vttwo::clapFile(), vttwo::kTable, vttwo::kClapId,
                    vttwo::kChannels},
               });
#if VT_INFO_HAS_LV2
    all.push_back({"ShippedLv2", Format::lv2, vtlv2::bundleDir(), shipped, VT_LV2_PLUGIN_URI, pluginChannels});
    all.push_back({"TwoRowsLv2", Format::lv2, vttwo::paramsFolder() + "/" VT_TWO_BUNDLE ".lv2", vttwo::kTable,
                   vttwo::kLv2Uri, vttwo::kChannels});
#endif
    return all;
}

std::string twoDecimals(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// A VST3 text of a value of 0 or more: its digits cut, one at a time, the
// place values stepping by x 0.1 in binary64, so that a value on a hundredth
// may show one hundredth less (378.75 shows as "378.74").
std::string cutDecimals(double v) {
    std::string text;
    double s = 1;
    while (v >= s) s *= 10;
    for (s *= 0.1; s >= 1; s *= 0.1) {
        const int d = static_cast<int>(v / s);
        text += char('0' + d);
        v -= d * s;
    }
    if (text.empty()) text = "0";
    const int d1 = static_cast<int>(v / 0.1);
    v -= d1 * 0.1;
    const int d2 = static_cast<int>(v / (0.1 * 0.1));
    return text + "." + char('0' + d1) + char('0' + d2);
}

// The "label" lines below the index-th parameter line.
std::vector<ReportLine> labelsOf(const std::vector<ReportLine>& lines, int index) {
    std::vector<ReportLine> labels;
    int at = -1;
    for (const ReportLine& line : lines) {
        if (line.kind == "parameter") ++at;
        else if (at == index && line.kind == "label") labels.push_back(line);
    }
    return labels;
}

bool hasFlag(const ReportLine& line, const std::string& flag) {
    const std::string flags = line["flags"];
    const size_t open = flags.find('(');
    const std::string names = "|" + (open == std::string::npos ? flags : flags.substr(open + 1)) + "|";
    return names.find("|" + flag + "|") != std::string::npos || names.find("|" + flag + ")") != std::string::npos;
}

// A row's kind, steps, flags and labels as each format's host reads them.
void expectKind(Format format, const parameterDef& row, const ReportLine& p, const std::vector<ReportLine>& labels) {
    const char* kinds[] = {"float", "int", "bool", "enum"};
    std::string kind = kinds[static_cast<int>(row.type)];
    if (row.type == parameterType::floating && row.step > 0) kind = format == Format::vst3 ? "stepped" : "float";
    EXPECT_EQ(p["kind"], kind);
    const int steps = parameterStepCount(row);
    EXPECT_EQ(p["steps"], std::to_string(kind == "float" ? 0 : steps));
    const bool readOnly = (row.flags & parameterIsReadOnly) != 0, bypass = (row.flags & parameterIsBypass) != 0,
               hidden = (row.flags & parameterIsHidden) != 0;
    switch (format) {
        case Format::vst3:
            EXPECT_EQ(hasFlag(p, "list"), row.type == parameterType::enumeration);
            EXPECT_EQ(hasFlag(p, "read-only"), readOnly);
            EXPECT_EQ(hasFlag(p, "bypass"), bypass);
            EXPECT_EQ(hasFlag(p, "hidden"), hidden);
            EXPECT_EQ(hasFlag(p, "automate"), !readOnly);
            break;
        case Format::clap:
            EXPECT_EQ(hasFlag(p, "enum"), row.type == parameterType::enumeration);
            EXPECT_EQ(hasFlag(p, "read-only"), readOnly);
            EXPECT_EQ(hasFlag(p, "bypass"), bypass);
            EXPECT_EQ(hasFlag(p, "hidden"), hidden);
            EXPECT_EQ(hasFlag(p, "automatable"), !readOnly);
            break;
        case Format::lv2:
            EXPECT_EQ(hasFlag(p, "read-only"), readOnly);
            EXPECT_EQ(hasFlag(p, "enabled"), bypass);
            EXPECT_EQ(hasFlag(p, "not-on-gui"), hidden);
            EXPECT_EQ(hasFlag(p, "logarithmic"), row.mapping == parameterMapping::logarithmic);
            break;
    }
    // A list's labels in every format; a switch's where the format gives texts.
    if (row.type == parameterType::enumeration || (row.type == parameterType::boolean && format != Format::lv2)) {
        ASSERT_EQ(labels.size(), size_t(row.labelCount));
        for (int k = 0; k < row.labelCount; ++k) EXPECT_EQ(labels[size_t(k)]["text"], parameterLabel(row, k));
    } else if (row.type != parameterType::boolean) {
        EXPECT_TRUE(labels.empty());
    }
}

class Reported : public ::testing::TestWithParam<Case> {
  protected:
    void SetUp() override {
        std::ostringstream out;
        result = reportPlugin(out, GetParam().path, ReportOptions{});
        text = out.str();
        lines = readReport(text);
    }
    int result = -1;
    std::string text;
    std::vector<ReportLine> lines;
};

TEST_P(Reported, ListsEveryRowWithItsRangeTextsAndTextReadBack) {
    const Case& c = GetParam();
    ASSERT_EQ(result, 0) << text;
    const std::vector<ReportedParameter> parameters = parametersOf(lines);
    ASSERT_EQ(parameters.size(), size_t(c.table.count)) << text;
    for (int i = 0; i < c.table.count; ++i) {
        const parameterDef& row = c.table.rows[i];
        const ReportLine& p = parameters[size_t(i)].line;
        SCOPED_TRACE(row.name);
        EXPECT_EQ(p["name"], row.name);
        // CLAP has no unit field: the unit is in the value texts.
        if (c.format != Format::clap) {
            EXPECT_EQ(p["unit"], row.unit);
        }
        if (c.format == Format::lv2) {
            // Port values are single precision.
            EXPECT_EQ(p["symbol"], row.symbol);
            EXPECT_EQ(p.numberOf("min"), float(row.minimum));
            EXPECT_EQ(p.numberOf("max"), float(row.maximum));
            EXPECT_EQ(p.numberOf("default"), float(row.defaultValue));
        } else {
            EXPECT_EQ(p["id"], hex32(row.id));
            EXPECT_DOUBLE_EQ(p.numberOf("min"), row.minimum);
            EXPECT_DOUBLE_EQ(p.numberOf("max"), row.maximum);
            EXPECT_DOUBLE_EQ(p.numberOf("default"), parameterClampPlain(row, row.defaultValue));
        }
        expectKind(c.format, row, parameters[size_t(i)].line, labelsOf(lines, i));
        const std::vector<ReportLine>& values = parameters[size_t(i)].values;
        ASSERT_EQ(values.size(), std::size(kValuePoints));
        for (size_t k = 0; k < values.size(); ++k) {
            const double plain = parameterPlainFromNormalized(row, kValuePoints[k]);
            SCOPED_TRACE(plain);
            EXPECT_DOUBLE_EQ(values[k].numberOf("at"), kValuePoints[k]);
            if (c.format == Format::lv2) {
                EXPECT_EQ(values[k].numberOf("plain"), float(plain));
                EXPECT_EQ(values[k]["text"], "none");  // LV2 has no value texts
                continue;
            }
            EXPECT_DOUBLE_EQ(values[k].numberOf("plain"), plain);
            // Hundredths. VST3: the digits cut; CLAP: rounded, the unit after them. The
            // text reads back as the value it shows.
            const std::string shown =
                c.format == Format::clap ? twoDecimals(plain) + " " + row.unit : cutDecimals(plain);
            EXPECT_EQ(values[k]["text"], shown);
            EXPECT_DOUBLE_EQ(values[k].numberOf("back"), std::strtod(shown.c_str(), nullptr));
        }
    }
}

// The record of a fresh instance holds every row's default, in the form the
// table writes; LV2 hosts save the control ports, which hold the defaults.
TEST_P(Reported, DecodesTheSavedStateOfAFreshInstance) {
    const Case& c = GetParam();
    ASSERT_EQ(result, 0) << text;
    std::vector<float> defaults;
    for (int i = 0; i < c.table.count; ++i)
        defaults.push_back(float(parameterClampPlain(c.table.rows[i], c.table.rows[i].defaultValue)));
    const std::vector<ReportLine> records = linesOfKind(lines, "record");
    ASSERT_EQ(records.size(), 1u) << text;
    const std::vector<ReportLine> entries = linesOfKind(lines, "entry");
    if (c.format == Format::lv2) {
        EXPECT_EQ(records[0]["form"], "ports");
        ASSERT_EQ(entries.size(), defaults.size()) << text;
        for (size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(entries[i]["symbol"], c.table.rows[i].symbol);
            EXPECT_EQ(entries[i].numberOf("value"), defaults[i]);
        }
        return;
    }
    std::vector<uint8_t> expected(size_t(stateRecordSize(c.table)));
    stateRecordEncode(c.table, defaults.data(), expected.data());
    const std::vector<ReportLine> states = linesOfKind(lines, "state");
    ASSERT_EQ(states.size(), 1u) << text;
    EXPECT_EQ(states[0]["hex"], hexBytes(expected));
    if (expected.size() == size_t(stateRecordShortSize)) {
        EXPECT_EQ(records[0]["form"], "short");
        EXPECT_EQ(records[0].numberOf("value"), defaults[0]);
        EXPECT_TRUE(entries.empty());
        return;
    }
    EXPECT_EQ(records[0]["form"], "versioned");
    ASSERT_EQ(entries.size(), defaults.size()) << text;
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i]["id"], hex32(c.table.rows[i].id));
        EXPECT_EQ(entries[i]["name"], c.table.rows[i].name);
        EXPECT_EQ(entries[i].numberOf("value"), defaults[i]);
    }
}

// Who the plug-in is, its input and output of the channels plugin.json
// chose, and no latency.
TEST_P(Reported, NamesThePlugInItsBusesAndNoLatency) {
    const Case& c = GetParam();
    ASSERT_EQ(result, 0) << text;
    const char* holder = c.format == Format::vst3 ? "component" : "plugin";
    const char* key = c.format == Format::vst3 ? "cid" : c.format == Format::clap ? "id" : "uri";
    const std::vector<ReportLine> plugins = linesOfKind(lines, holder);
    ASSERT_EQ(plugins.size(), 1u) << text;
    if (!c.identity.empty()) {
        EXPECT_EQ(plugins[0][key], c.identity);
    }

    std::vector<ReportLine> audio;
    for (const ReportLine& line : linesOfKind(lines, c.format == Format::vst3 ? "bus" : "port"))
        if (c.format == Format::clap || line["kind"] == "audio" || line["media"] == "audio")
            audio.push_back(line);
    // LV2 has a port per channel.
    ASSERT_EQ(audio.size(), c.format == Format::lv2 ? size_t(2 * c.channels) : 2u) << text;
    EXPECT_EQ(audio.front()["direction"], "in");
    EXPECT_EQ(audio.back()["direction"], "out");
    for (const ReportLine& line : audio) {
        if (c.format != Format::lv2) {
            EXPECT_EQ(line["channels"], std::to_string(c.channels));
        }
    }
    const std::vector<ReportLine> channels = linesOfKind(lines, "channels");
    ASSERT_EQ(channels.size(), 1u) << text;
    EXPECT_EQ(channels[0]["in"], std::to_string(c.channels));
    EXPECT_EQ(channels[0]["out"], std::to_string(c.channels));
    const std::vector<ReportLine> latency = linesOfKind(lines, "latency");
    ASSERT_EQ(latency.size(), 1u);
    EXPECT_EQ(latency[0]["samples"], "0");
}

INSTANTIATE_TEST_SUITE_P(Modules, Reported, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.label);
                         });

// The tail at one rate is the same whichever format of a build reports it
// (the builds differ where their delay rows do).
TEST(Reports, TailIsTheSameInVst3AndClapOfOneBuild) {
    std::map<const parameterDef*, std::vector<std::string>> tails;
    for (const Case& c : cases()) {
        if (c.format == Format::lv2) continue;
        std::ostringstream out;
        ASSERT_EQ(reportPlugin(out, c.path, ReportOptions{44100}), 0) << out.str();
        const std::vector<ReportLine> tail = linesOfKind(readReport(out.str()), "tail");
        ASSERT_EQ(tail.size(), 1u) << out.str();
        EXPECT_EQ(tail[0]["active"], "yes") << c.label;
        EXPECT_EQ(tail[0]["rate"], "44100") << c.label;
        tails[c.table.rows].push_back(tail[0]["samples"]);
    }
    ASSERT_EQ(tails.size(), 2u);
    for (const auto& build : tails) {
        ASSERT_GE(build.second.size(), 2u);
        for (const std::string& tail : build.second) EXPECT_EQ(tail, build.second[0]);
    }
}

TEST(Reports, APathNoFormatTakesIsRefusedAndAModuleThatDoesNotLoadIsAnError) {
    const struct {
        std::string path;
        int result;
    } table[] = {
        {vthost::bundleRoot() + "/CMakeCache.txt", 2},
        {vthost::bundleRoot() + "/missing.vst3", 1},
        {vthost::bundleRoot() + "/missing.clap", 1},
        {vthost::bundleRoot() + "/missing.lv2", 1},
    };
    for (const auto& c : table) {
        std::ostringstream out;
        EXPECT_EQ(reportPlugin(out, c.path, ReportOptions{}), c.result) << c.path;
        EXPECT_EQ(linesOfKind(readReport(out.str()), "error").size(), 1u) << out.str();
    }
}

// VST3's UTF-16 texts in UTF-8: two-, three- and four-byte sequences, the
// last from surrogate pairs, and surrogates without a partner as U+FFFD.
// What a host's generic editor makes of what a format gives.
TEST(ReportText, KindsOfWhatAFormatGives) {
    struct Case {
        bool list, toggle;
        int steps;
        double min, max;
        const char* kind;
    } cases[] = {
        {false, false, 0, 0, 1000, "float"}, {false, false, 48, 0, 48, "int"},   {false, false, 10, -5, 5, "int"},
        {false, false, 48, -12, 12, "stepped"}, {false, false, 1, 0, 1, "bool"}, {false, true, 0, 0, 1, "bool"},
        {false, false, 1, 3, 4, "int"},       {true, false, 2, 0, 2, "enum"},    {true, false, 1, 0, 1, "enum"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kindText(c.list, c.toggle, c.steps, c.min, c.max), c.kind)
            << c.list << c.toggle << " " << c.steps << " " << c.min << ".." << c.max;
}

TEST(Utf8FromUtf16, ConvertsEveryPlaneAndMarksBrokenSurrogates) {
    const struct {
        std::u16string text;
        size_t size;  // of the field; 0: the text's own length and its zero
        std::string utf8;
    } table[] = {
        {u"Delay", 0, "Delay"},
        {u"Verz\u00F6gerung", 0, "Verz\xC3\xB6gerung"},
        {u"\u9045\u5EF6", 0, "\xE9\x81\x85\xE5\xBB\xB6"},
        {u"\U0001F39B Delay", 0, "\xF0\x9F\x8E\x9B Delay"},
        {u"a\xD83C", 0, "a\xEF\xBF\xBD"},  // a high surrogate at the end
        {u"\xDF9B"
         u"b",
         0,
         "\xEF\xBF\xBD"
         "b"},                                                       // a low surrogate alone
        {u"\xD83C\xD83C\xDF9B", 0, "\xEF\xBF\xBD\xF0\x9F\x8E\x9B"},  // high, then a pair
        {u"\U0001F39B", 1, "\xEF\xBF\xBD"},                          // the field ends inside the pair
        {u"ms\0junk", 8, "ms"},                                      // up to the first zero
        {u"abc", 2, "ab"},                                           // a full field without a zero
    };
    for (const auto& c : table) {
        const size_t size = c.size ? c.size : c.text.size() + 1;
        EXPECT_EQ(utf8FromUtf16(c.text.c_str(), size), c.utf8) << c.utf8;
    }
}

// Records as they may come: the two forms, and bytes that are neither.
TEST(StateReport, ReadsBothFormsAsSavedAndSaysWhatIsNotARecord) {
    const float delay = 250.5f;
    std::vector<uint8_t> versioned =
        vttwo::versionedRecord({{0x19151A83, 1e-40f}, {vttwo::kUnknownId, 2000}});
    std::vector<uint8_t> oneShort = versioned;
    oneShort.resize(oneShort.size() - 1);
    std::vector<uint8_t> wrongVersion = versioned;
    wrongVersion[4] = 2;
    const struct {
        const char* label;
        std::vector<uint8_t> bytes;
        std::string record;  // the record line's form and what follows, as printed
        std::vector<std::string> entries;
    } table[] = {
        {"short", vttwo::shortRecord(delay), "record form=short value=250.5", {}},
        {"versioned, values as saved (no clamp, no flush)",
         versioned,
         "record form=versioned version=1 count=2",
         {"entry id=0x19151A83 value=" + number(1e-40f) + " name=\"Delay\"",
          "entry id=0x0BADF00D value=2000 name=none"}},
        {"versioned, a byte short",
         oneShort,
         "record form=versioned valid=no reason=\"length differs from the header's count\"",
         {}},
        {"versioned, another version",
         wrongVersion,
         "record form=versioned valid=no reason=\"header not understood\"",
         {}},
        {"the marker alone",
         std::vector<uint8_t>(versioned.begin(), versioned.begin() + 4),
         "record form=versioned valid=no reason=\"header not understood\"",
         {}},
        {"empty", {}, "record form=none reason=\"neither the 4-byte nor the versioned form\"", {}},
        {"five bytes",
         {1, 2, 3, 4, 5},
         "record form=none reason=\"neither the 4-byte nor the versioned form\"",
         {}},
    };
    for (const auto& c : table) {
        std::ostringstream out;
        reportState(out, "", c.bytes, {{0x19151A83, "Delay"}});
        std::istringstream in(out.str());
        std::string line;
        std::getline(in, line);
        EXPECT_EQ(line,
                  "state bytes=" + std::to_string(c.bytes.size()) + " hex=" + inQuotes(hexBytes(c.bytes)))
            << c.label;
        std::getline(in, line);
        EXPECT_EQ(line, c.record) << c.label;
        for (const std::string& entry : c.entries) {
            std::getline(in, line);
            EXPECT_EQ(line, entry) << c.label;
        }
        EXPECT_FALSE(std::getline(in, line)) << c.label << ": " << line;
    }
}

// A number in a report reads back as the value it shows, however small.
TEST(ReportText, NumbersReadBackAsTheValueAndTextsAsTheyWere) {
    for (const double value : {0.0, 0.25, 1000.0, 48000.0, 1.0 / 3, 0.1, 1e-7, 123456789.125, 1e300, -2.5})
        EXPECT_EQ(std::strtod(number(value).c_str(), nullptr), value) << number(value);
    for (const float value : {0.0f, 250.5f, 1.0f / 3, 1e-40f, 1000.0f, 3.4e38f})
        EXPECT_EQ(std::strtof(number(value).c_str(), nullptr), value) << number(value);
    EXPECT_EQ(number(1000.0), "1000");
    EXPECT_EQ(number(0.25), "0.25");
    for (const std::string& text : {std::string("Verz\xC3\xB6gerung"), std::string("a \"b\" \\c"),
                                    std::string("tab\there"), std::string("\xF0\x9F\x8E\x9B")}) {
        const std::vector<ReportLine> lines = readReport("kind key=" + inQuotes(text));
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0]["key"], text);
    }
}

}  // namespace
}  // namespace vtinfo
