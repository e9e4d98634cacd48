// The parameter row the delay effect is built around: "delay", in ms. Its
// maximum is the delay line's capacity; its value, in seconds, the delay.
// Both effect cores read it here.
#ifndef VT_DELAY_ROW_H
#define VT_DELAY_ROW_H

#include <stddef.h>

#include "delay_time.h"
#include "parameter_table.h"

constexpr int delayRowIndex = parameterIndexFromSymbol("delay");
static_assert(delayRowIndex >= 0,
              "parameters.json: the delay effect needs a row with the symbol \"delay\" (ms)");

// Index of the "Delay" parameter among the effect's parameters.
constexpr size_t delayEffectParamDelay = static_cast<size_t>(delayRowIndex);

// The longest delay the memory is sized for, in seconds.
constexpr float delayEffectMaxDelay = delayCapacitySeconds(dataParameters[delayRowIndex].maximum);

#endif
