// The CLAP plug-in's value text as documented, written independently of its
// code: the text of a value (clamped, NaN as the minimum, rounded to the nearest
// hundredth with exact halves upward, "D.DD ms"), and what a typed text
// gives (a decimal number, spaces or tabs around it and an optional "ms" in
// any case; digits past the twelfth decimal place dropped; clamped).
#ifndef VT_FUZZ_CLAP_VALUE_TEXT_MODEL_H
#define VT_FUZZ_CLAP_VALUE_TEXT_MODEL_H

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <regex>
#include <string>

#include "table_values.h"

namespace vtfuzz {

// 100 × v is exact in long double (53 + 7 bits), so halves are seen as they are.
static_assert(std::numeric_limits<long double>::digits >= 60, "long double holds 100 x a double");

// The value as the plug-in applies it: clamped to the table's range, NaN as
// its minimum, -0 as +0.
inline double clapAppliedValue(double v) { return parameterPlainFromHostValue(vttable::delayRow(), v); }

// The hundredths nearest the applied value, exact halves upward.
inline int64_t clapShownHundredths(double v) {
    const long double scaled = static_cast<long double>(clapAppliedValue(v)) * 100;
    const int64_t below = static_cast<int64_t>(scaled);
    return scaled - below >= 0.5L ? below + 1 : below;
}

inline std::string clapHundredthsText(int64_t n) {
    char text[32];
    std::snprintf(text, sizeof text, "%lld.%02lld %s", static_cast<long long>(n / 100),
                  static_cast<long long>(n % 100), vttable::delayRow().unit);
    return text;
}

inline std::string clapExpectedText(double v) { return clapHundredthsText(clapShownHundredths(v)); }

// The value a typed text gives; false for a text that is to be refused.
inline bool clapExpectedValue(const char* typed, double* value) {
    static const std::regex shape("[ \t]*([+-]?)([0-9]*)(\\.([0-9]*))?[ \t]*([mM][sS])?[ \t]*");
    std::cmatch m;
    if (!std::regex_match(typed, m, shape)) return false;
    const std::string whole = m[2].str(), places = m[4].str();
    if (whole.empty() && places.empty()) return false;
    // In the C locale, which the fuzzer never leaves: strtod reads the point.
    const std::string kept = m[1].str() + (whole.empty() ? "0" : whole) + "." + places.substr(0, 12) + "0";
    const double x = std::strtod(kept.c_str(), nullptr);
    *value = clapAppliedValue(x);
    return true;
}

}  // namespace vtfuzz

#endif
