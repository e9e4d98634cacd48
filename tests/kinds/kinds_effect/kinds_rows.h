// The rows the kinds test core reads, found in the table by their symbols
// (tests/kinds/parameters.json), and the longest offset, which sizes the
// core's memory and is its tail.
#ifndef VT_KINDS_ROWS_H
#define VT_KINDS_ROWS_H

#include "parameter_table.h"

constexpr int kindsCutoffRow = parameterIndexFromSymbol("cutoff");
constexpr int kindsGainRow = parameterIndexFromSymbol("gain");
constexpr int kindsOffsetRow = parameterIndexFromSymbol("offset");
constexpr int kindsRoutingRow = parameterIndexFromSymbol("routing");
constexpr int kindsBypassRow = parameterIndexFromSymbol("bypass");
constexpr int kindsPeakRow = parameterIndexFromSymbol("peak");
constexpr int kindsTrimRow = parameterIndexFromSymbol("trim");
static_assert(kindsCutoffRow >= 0 && kindsGainRow >= 0 && kindsOffsetRow >= 0 && kindsRoutingRow >= 0 &&
                  kindsBypassRow >= 0 && kindsPeakRow >= 0 && kindsTrimRow >= 0,
              "the kinds test core needs the rows cutoff, gain, offset, routing, bypass, peak and trim");

// The samples of delay the memory holds: the offset row's maximum.
constexpr int kindsMaxOffset = static_cast<int>(dataParameters[kindsOffsetRow].maximum);
static_assert(kindsMaxOffset >= 0 && kindsMaxOffset == dataParameters[kindsOffsetRow].maximum,
              "the offset row's maximum is a whole number of samples");

// The channels the core works on; more are given silence.
constexpr int kindsChannels = 2;

// The routing row's labels, in the table's order.
enum kindsRouting { kindsRoutingNormal = 0, kindsRoutingSwap = 1, kindsRoutingMono = 2 };

#endif
