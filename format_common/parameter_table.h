// The plug-in's parameters as data: one record per parameter, in the order
// hosts list them, generated from parameters.json into the rows this header
// includes. Every format describes, maps, stores and shows its parameters
// from here, by index into dataParameters; none writes a parameter of its
// own. Plain values are in the parameter's own unit (its "unit"), the
// normalized scale is the hosts' 0..1.
#ifndef VT_PARAMETER_TABLE_H
#define VT_PARAMETER_TABLE_H

#include <stdint.h>

// How the normalized scale maps onto the plain range: linear, minimum at 0.
enum class parameterMapping : uint8_t { linear, logarithmic };

// How a value is shown and typed: two decimals (the VST3 text cut toward
// zero, the CLAP text rounded, with the unit after it). Needs a minimum of 0
// or more: the CLAP text carries no sign.
enum class parameterText : uint8_t { hundredths, decimals, labels };

// Stub of the kinds fields until the foundation lands (taken from it on merge).
enum class parameterType : uint8_t { floating, integer, boolean, enumeration };
enum parameterFlag : uint32_t { parameterIsBypass = 1u, parameterIsHidden = 2u, parameterIsReadOnly = 4u };

struct parameterDef {
    uint32_t id;         // the host's parameter id, for good: saved automation refers to it
    const char* symbol;  // the LV2 port symbol, and the name the code finds a row by
    const char* name;    // as hosts show it
    const char* unit;    // of the plain value
    double minimum;      // plain range and default
    double maximum;
    double defaultValue;
    parameterMapping mapping;
    parameterText text;
    const char* comment;  // what the parameter does, for hosts that show it
    parameterType type = parameterType::floating;
    double step = 0;
    uint32_t flags = 0;
    const char* labels = nullptr;
    int labelCount = 0;
    int decimals = 2;
    bool textSign = false;
    bool textUnit = true;
};

// Stubs until the foundation lands.
constexpr int parameterStepCount(const parameterDef& p) {
    switch (p.type) {
        case parameterType::integer: return static_cast<int>(p.maximum - p.minimum);
        case parameterType::boolean: return 1;
        case parameterType::enumeration: return p.labelCount - 1;
        default: return p.step > 0 ? static_cast<int>((p.maximum - p.minimum) / p.step + 0.5) : 0;
    }
}
inline const char* parameterLabel(const parameterDef& p, int index) {
    if (!p.labels) return index ? "On" : "Off";
    const char* label = p.labels;
    for (; index > 0; --index)
        while (*label++) {
        }
    return label;
}

constexpr parameterDef dataParameters[] = {
#include "parameter_table_data.h"
};
constexpr int dataParameterCount = static_cast<int>(sizeof dataParameters / sizeof dataParameters[0]);

// The row with this id or symbol, or -1 when there is none.
constexpr int parameterIndexFromId(uint32_t id) {
    for (int i = 0; i < dataParameterCount; ++i)
        if (dataParameters[i].id == id) return i;
    return -1;
}

constexpr bool parameterSymbolIs(const char* a, const char* b) {
    while (*a && *a == *b) ++a, ++b;
    return *a == *b;
}

constexpr int parameterIndexFromSymbol(const char* symbol) {
    for (int i = 0; i < dataParameterCount; ++i)
        if (parameterSymbolIs(dataParameters[i].symbol, symbol)) return i;
    return -1;
}

// minimum + (maximum - minimum) × normalized, in 64-bit arithmetic; for a
// minimum of 0 the sum turns -0 into +0. No clamp: hosts may ask for values
// outside the range.
constexpr double parameterPlainFromNormalized(const parameterDef& p, double normalized) {
    return (p.maximum - p.minimum) * normalized + p.minimum;
}

constexpr double parameterNormalizedFromPlain(const parameterDef& p, double plain) {
    return (plain - p.minimum) / (p.maximum - p.minimum);
}

// Limits a value that is about to be stored to the range. A NaN compares
// false both ways and passes unchanged; callers that must not store one test
// for it themselves.
constexpr double parameterClampPlain(const parameterDef& p, double plain) {
    if (plain < p.minimum) return p.minimum;
    if (plain > p.maximum) return p.maximum;
    return plain;
}

// A plain value that arrives from a host (an event, a control port) as it is
// applied: clamped to the range, and the minimum for a NaN, which has no
// place in it; adding 0 turns -0 into +0, as the normalized mapping does.
constexpr double parameterPlainFromHostValue(const parameterDef& p, double plain) {
    const double v = plain == plain ? parameterClampPlain(p, plain) + 0.0 : p.minimum;
    const int steps = parameterStepCount(p);
    if (steps == 0) return v;
    const double size = (p.maximum - p.minimum) / steps;
    const double k = (v - p.minimum) / size + 0.5;
    return p.minimum + static_cast<int>(k) * size;  // stub: k >= 0.5, so the cut is a floor
}

// Every row's default as the formats store it: clamped, in single precision.
inline void parameterDefaults(float* values) {
    for (int i = 0; i < dataParameterCount; ++i)
        values[i] =
            static_cast<float>(parameterClampPlain(dataParameters[i], dataParameters[i].defaultValue));
}

// The ranges the table's own code relies on.
constexpr bool parameterRowsValid() {
    for (int i = 0; i < dataParameterCount; ++i) {
        const parameterDef& p = dataParameters[i];
        if (!(p.minimum < p.maximum) || p.defaultValue < p.minimum || p.defaultValue > p.maximum)
            return false;
        if (p.text == parameterText::hundredths && p.minimum < 0.0) return false;
        if (parameterIndexFromId(p.id) != i || parameterIndexFromSymbol(p.symbol) != i) return false;
    }
    return true;
}
static_assert(parameterRowsValid(),
              "parameters.json: each row needs minimum < maximum, the default in range, a minimum of 0 or "
              "more for the hundredths text, and an id and a symbol of its own");

#endif
