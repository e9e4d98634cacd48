// Builds without lilv (cross-built and non-Linux ones): the LV2 report says
// so instead of guessing at the bundle's files.
#include "plugin_report.h"
#include "report_text.h"

namespace vtinfo {

int reportLv2(std::ostream& out, const std::string& bundle, const ReportOptions&) {
    out << "format lv2\n"
        << "error " << inQuotes("this vt-info is built without lilv, which reads LV2 bundles: " + bundle)
        << "\n";
    return 1;
}

}  // namespace vtinfo
