// The plug-in's parameters as data: one record per parameter, in the order
// hosts list them, generated from parameters.json into the rows this header
// includes. Every format describes, maps, stores and shows its parameters
// from here, by index into dataParameters; none writes a parameter of its
// own. Plain values are in the parameter's own unit (its "unit"), the
// normalized scale is the hosts' 0..1.
#ifndef VT_PARAMETER_TABLE_H
#define VT_PARAMETER_TABLE_H

#include <math.h>
#include <stdint.h>

// What a row's value is: a continuous (or stepped) float, a whole number, an
// on/off switch, or one of a list of labels (its index from 0).
enum class parameterType : uint8_t { floating, integer, boolean, enumeration };

// How the normalized scale maps onto the plain range of a float: linear,
// minimum at 0; or logarithmic, equal ratios for equal steps (a frequency).
// Whole numbers, switches and lists take the discrete mapping of their steps.
enum class parameterMapping : uint8_t { linear, logarithmic };

// How a value is shown and typed:
//   hundredths  two decimals (the VST3 text cut toward zero, the CLAP text
//               rounded, with the unit after it); needs a float with a
//               minimum of 0 or more: the CLAP text carries no sign
//   decimals    the row's decimals, rounded, a "+" on positive values where
//               textSign, the unit after it where textUnit
//   labels      the label of the value (switches and lists)
enum class parameterText : uint8_t { hundredths, decimals, labels };

// What hosts do with a row besides showing and automating it.
enum parameterFlag : uint32_t {
    parameterIsBypass = 1u,    // the switch that bypasses the effect; the core applies it
    parameterIsHidden = 2u,    // kept from the host's generic editor and lists
    parameterIsReadOnly = 4u,  // written by the core (a meter), never by the host
};

struct parameterDef {
    uint32_t id;         // the host's parameter id, for good: saved automation refers to it
    const char* symbol;  // the LV2 port symbol, and the name the code finds a row by
    const char* name;    // as hosts show it
    const char* unit;    // of the plain value, or "" for none
    double minimum;      // plain range and default
    double maximum;
    double defaultValue;
    parameterMapping mapping;
    parameterText text;
    const char* comment;  // what the parameter does, for hosts that show it
    parameterType type = parameterType::floating;
    double step = 0;     // a float's step from the minimum, or 0 for a continuous one
    uint32_t flags = 0;  // parameterFlag bits
    // A switch's or a list's labels, one after another with a zero after
    // each ("Off\0On"), labelCount of them; the value is the label's index.
    const char* labels = nullptr;
    int labelCount = 0;
    int decimals = 2;  // the decimals text's places, its sign and its unit
    bool textSign = false;
    bool textUnit = true;
};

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

// The row of rows with this symbol, or -1: for the plug-in's own table and
// for the tables that test builds read.
template <int count>
constexpr int parameterIndexInRows(const parameterDef (&rows)[count], const char* symbol) {
    for (int i = 0; i < count; ++i)
        if (parameterSymbolIs(rows[i].symbol, symbol)) return i;
    return -1;
}

constexpr int parameterIndexFromSymbol(const char* symbol) { return parameterIndexInRows(dataParameters, symbol); }

// The steps between a row's minimum and maximum where it takes only some
// values: a whole number's range, a switch's 1, a list's labels less one, a
// stepped float's range over its step; 0 for a continuous float.
constexpr int parameterStepCount(const parameterDef& p) {
    switch (p.type) {
        case parameterType::integer: return static_cast<int>(p.maximum - p.minimum);
        case parameterType::boolean: return 1;
        case parameterType::enumeration: return p.labelCount - 1;
        case parameterType::floating: break;
    }
    return p.step > 0 ? static_cast<int>((p.maximum - p.minimum) / p.step + 0.5) : 0;
}

constexpr bool parameterIsDiscrete(const parameterDef& p) { return parameterStepCount(p) > 0; }

// The plain distance of one step of a discrete row.
constexpr double parameterStepSize(const parameterDef& p) {
    return p.type == parameterType::floating ? p.step : 1.0;
}

// The plain value of step k (0..steps) of a discrete row: minimum + k x step,
// reckoned as k x range / steps, so that a step on a decimal value (0.3 of
// 0..1 by 0.1) is that value's double and not 3 x 0.1's; the last step is
// the maximum itself.
constexpr double parameterPlainOfStep(const parameterDef& p, int k) {
    const int steps = parameterStepCount(p);
    return k >= steps ? p.maximum : p.minimum + k * (p.maximum - p.minimum) / steps;
}

// The step nearest a plain value within the range, halves away from zero (as
// the texts round), so that a range around 0 snaps alike on both sides.
constexpr int parameterStepOf(const parameterDef& p, double plain) {
    const double t = (plain - p.minimum) / parameterStepSize(p);
    const int k = static_cast<int>(t + 0.5);
    return plain < 0 && k - t == 0.5 ? k - 1 : k;
}

// The label of a switch's or a list's value index (0..labelCount-1).
constexpr const char* parameterLabel(const parameterDef& p, int index) {
    const char* label = p.labels;
    for (; index > 0; --index) {
        while (*label) ++label;
        ++label;
    }
    return label;
}

// Normalized to plain and back.
//   linear float:  minimum + (maximum - minimum) x normalized, in 64-bit
//                  arithmetic; for a minimum of 0 the sum turns -0 into +0.
//                  No clamp: hosts may ask for values outside the range.
//   log float:     minimum x (maximum / minimum)^normalized, in 64-bit
//                  arithmetic, the ends exact.
//   discrete:      step k of steps for a normalized value within
//                  [k / (steps + 1), (k + 1) / (steps + 1)), and k / steps
//                  back: the host's knob spends an equal share on each step.
constexpr double parameterPlainFromNormalized(const parameterDef& p, double normalized) {
    const int steps = parameterStepCount(p);
    if (steps > 0) {
        const double n = normalized > 0 ? (normalized < 1 ? normalized : 1.0) : 0.0;  // a NaN gives 0
        return parameterPlainOfStep(p, static_cast<int>(n * (steps + 1)));
    }
    if (p.mapping == parameterMapping::logarithmic)
        return normalized == 1 ? p.maximum : p.minimum * pow(p.maximum / p.minimum, normalized);
    return (p.maximum - p.minimum) * normalized + p.minimum;
}

// Limits a value that is about to be stored to the range. A NaN compares
// false both ways and passes unchanged; callers that must not store one test
// for it themselves.
constexpr double parameterClampPlain(const parameterDef& p, double plain) {
    if (plain < p.minimum) return p.minimum;
    if (plain > p.maximum) return p.maximum;
    return plain;
}

// A plain value that arrives from a host (an event, a control port, a typed
// text, a saved state) as it is applied: clamped to the range, and the
// minimum for a NaN, which has no place in it; adding 0 turns -0 into +0, as
// the normalized mapping does. A discrete row's value goes to its nearest
// step, halves away from zero.
constexpr double parameterPlainFromHostValue(const parameterDef& p, double plain) {
    if (!(plain == plain)) return p.minimum;
    const double v = parameterClampPlain(p, plain) + 0.0;
    if (!parameterIsDiscrete(p)) return v;
    return parameterPlainOfStep(p, parameterStepOf(p, v));
}

constexpr double parameterNormalizedFromPlain(const parameterDef& p, double plain) {
    const int steps = parameterStepCount(p);
    if (steps > 0) {
        const double v = parameterClampPlain(p, plain == plain ? plain : p.minimum);
        return parameterStepOf(p, v) / static_cast<double>(steps);
    }
    if (p.mapping == parameterMapping::logarithmic) {
        const double v = parameterPlainFromHostValue(p, plain);
        return v == p.maximum ? 1.0 : log(v / p.minimum) / log(p.maximum / p.minimum);
    }
    return (plain - p.minimum) / (p.maximum - p.minimum);
}

// A row the host writes (and automates): every row but a read-only one.
constexpr bool parameterIsWritable(const parameterDef& p) { return !(p.flags & parameterIsReadOnly); }

// Every row's default as the formats store it: clamped, in single precision.
inline void parameterDefaults(float* values) {
    for (int i = 0; i < dataParameterCount; ++i)
        values[i] =
            static_cast<float>(parameterClampPlain(dataParameters[i], dataParameters[i].defaultValue));
}

// Whether a whole number is what a double holds.
constexpr bool parameterIsWhole(double v) { return v == static_cast<double>(static_cast<int64_t>(v)); }

// The rules of one row the table's own code relies on (parameters.json's
// checks at configure say the same with the file's words).
constexpr bool parameterRowValid(const parameterDef& p) {
    if (!(p.minimum < p.maximum) || p.defaultValue < p.minimum || p.defaultValue > p.maximum) return false;
    const bool isFloat = p.type == parameterType::floating;
    if (p.text == parameterText::hundredths && (!isFloat || p.minimum < 0.0)) return false;
    if ((p.text == parameterText::labels) != (p.type == parameterType::boolean || p.type == parameterType::enumeration))
        return false;
    if (p.mapping == parameterMapping::logarithmic && (!isFloat || p.step > 0 || !(p.minimum > 0))) return false;
    if (p.type == parameterType::integer && (!parameterIsWhole(p.minimum) || !parameterIsWhole(p.maximum)))
        return false;
    if (p.type == parameterType::boolean && (p.minimum != 0 || p.maximum != 1 || p.labelCount != 2)) return false;
    if (p.type == parameterType::enumeration && (p.minimum != 0 || p.maximum != p.labelCount - 1)) return false;
    if (isFloat && p.step > 0) {
        const double steps = (p.maximum - p.minimum) / p.step;
        const double off = steps - parameterStepCount(p);
        if (parameterStepCount(p) < 1 || off > 1e-9 * steps || off < -1e-9 * steps) return false;
    }
    // A discrete default on a step, within a rounding of the step's value.
    if (parameterIsDiscrete(p)) {
        const double off = parameterPlainFromHostValue(p, p.defaultValue) - p.defaultValue;
        if (off > 1e-9 * parameterStepSize(p) || off < -1e-9 * parameterStepSize(p)) return false;
    }
    if ((p.flags & parameterIsBypass) && p.type != parameterType::boolean) return false;
    return true;
}

constexpr bool parameterRowsValid() {
    int bypassRows = 0;
    for (int i = 0; i < dataParameterCount; ++i) {
        const parameterDef& p = dataParameters[i];
        if (!parameterRowValid(p)) return false;
        if (parameterIndexFromId(p.id) != i || parameterIndexFromSymbol(p.symbol) != i) return false;
        if (p.flags & parameterIsBypass) ++bypassRows;
    }
    return bypassRows <= 1;
}
static_assert(parameterRowsValid(),
              "parameters.json: each row needs minimum < maximum, the default in range (on a step for a "
              "discrete row), a float with a minimum of 0 or more for the hundredths text, labels for "
              "switches and lists only, a log mapping only for a float above 0, a float's range a whole "
              "number of its steps, a bypass switch at most once, and an id and a symbol of its own");

#endif
