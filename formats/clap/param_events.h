// Reading the host's event lists: the "Delay" value of a parameter-value
// event, and the safe walk over a list that may be missing or incomplete.
// What every process call runs is inline here, so that the call makes no
// calls for it beyond the host's list functions and the effect's.
#ifndef VT_CLAP_PARAM_EVENTS_H
#define VT_CLAP_PARAM_EVENTS_H

#include <stdint.h>

#include "clap.h"
#include "delay_parameter.h"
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

// The plain value (ms) to apply when event is a parameter-value event of the
// core space for the "Delay" id and of full size: clamped to 0..1000, a NaN
// as 0. False, and *plain untouched, for every other event.
inline bool clapDelayEventValue(const clap_event_header* event, float* plain) {
    if (!event || event->space_id != CLAP_CORE_EVENT_SPACE_ID || event->type != CLAP_EVENT_PARAM_VALUE)
        return false;
    // A shorter record would end before the value field.
    if (event->size < sizeof(clap_event_param_value)) return false;
    const clap_event_param_value* change = reinterpret_cast<const clap_event_param_value*>(event);
    if (change->param_id != dataDelayParamId) return false;
    *plain = static_cast<float>(delayPlainFromHostValue(change->value));
    return true;
}

// Gives the effect a new value and shows it to the host. [audio thread, or
// main thread while inactive]
inline void clapApplyDelayValue(clapDelayPlugin* instance, float plain) {
    delayEffectSetParameter(&instance->effect, delayEffectParamDelay, plain);
    instance->shownValue.store(plain, std::memory_order_relaxed);
}

// Shows a value to the host at once and leaves it for the audio thread,
// which applies it before its next block. Safe on any thread, also while a
// block runs: the audio thread never waits for it. [state load, flush]
void clapHandOver(clapDelayPlugin* instance, float plain);

// Applies a value handed over, if there is one. [audio thread, or main
// thread while inactive]
inline void clapTakeHandover(clapDelayPlugin* instance) {
    float plain;
    if (valueHandoverTake(&instance->fromMain, &plain)) clapApplyDelayValue(instance, plain);
}

#endif
