// Reading the host's event lists: the parameter and value of a
// parameter-value event, and the safe walk over a list that may be missing
// or incomplete.
// What every process call runs is inline here, so that the call makes no
// calls for it beyond the host's list functions and the effect's.
#ifndef VT_CLAP_PARAM_EVENTS_H
#define VT_CLAP_PARAM_EVENTS_H

#include <stdint.h>

#include "clap.h"
#include "parameter_table.h"
#include "plugin.h"

// Events in a list; 0 for a null list or one without a size function.
inline uint32_t clapEventCount(const clap_input_events* events) {
    if (!events || !events->size || !events->get) return 0;
    return events->size(events);
}

// Event index of a list clapEventCount found usable; may be null.
inline const clap_event_header* clapEventAt(const clap_input_events* events, uint32_t index) {
    return events->get(events, index);
}

// The row and plain value to apply when event is a parameter-value event of
// the core space for a writable row of the table and of full size: as
// parameterPlainFromHostValue takes it (clamped, a NaN as the minimum, a
// discrete row's value on its grid). False, and *row and *plain untouched,
// for every other event: a read-only row's value is the core's to give.
inline bool clapParamEventValue(const clap_event_header* event, int* row, float* plain) {
    if (!event || event->space_id != CLAP_CORE_EVENT_SPACE_ID || event->type != CLAP_EVENT_PARAM_VALUE)
        return false;
    // A shorter record would end before the value field.
    if (event->size < sizeof(clap_event_param_value)) return false;
    const clap_event_param_value* change = reinterpret_cast<const clap_event_param_value*>(event);
    const int index = parameterIndexFromId(change->param_id);
    if (index < 0 || !parameterIsWritable(dataParameters[index])) return false;
    *row = index;
    *plain = static_cast<float>(parameterPlainFromHostValue(dataParameters[index], change->value));
    return true;
}

// Gives the effect a new value of a row and shows it to the host. [audio
// thread, or main thread while inactive]
inline void clapApplyValue(clapPlugin* instance, int row, float plain) {
    effectHostSetParameter(&instance->engine, row, plain);
    instance->shownValues[row].store(plain, std::memory_order_relaxed);
}

// Shows a value to the host at once and leaves it for the audio thread,
// which applies it before its next block. Safe on any thread, also while a
// block runs: the audio thread never waits for it. [state load, flush]
void clapHandOver(clapPlugin* instance, int row, float plain);

// Applies the values handed over, if there are any. [audio thread, or main
// thread while inactive]
inline void clapTakeHandover(clapPlugin* instance) {
    for (int row = 0; row < dataParameterCount; ++row) {
        float plain;
        if (valueHandoverTake(&instance->fromMain[row], &plain)) clapApplyValue(instance, row, plain);
    }
}

#endif
