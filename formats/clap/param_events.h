// Reading the host's event lists: the "Delay" value of a parameter-value
// event, and the safe walk over a list that may be missing or incomplete.
#ifndef VT_CLAP_PARAM_EVENTS_H
#define VT_CLAP_PARAM_EVENTS_H

#include <stdint.h>

#include "clap.h"
#include "plugin.h"

// Events in a list; 0 for a null list or one without a size function.
uint32_t clapEventCount(const clap_input_events* events);

// Event index of a list clapEventCount found usable; may be null.
const clap_event_header* clapEventAt(const clap_input_events* events, uint32_t index);

// The plain value (ms) to apply when event is a parameter-value event of the
// core space for the "Delay" id and of full size: clamped to 0..1000, a NaN
// as 0. False, and *plain untouched, for every other event.
bool clapDelayEventValue(const clap_event_header* event, float* plain);

// Gives the effect a new value and shows it to the host. [audio thread, or
// main thread while inactive]
void clapApplyDelayValue(clapDelayPlugin* instance, float plain);

// Shows a value to the host at once and leaves it for the audio thread,
// which applies it before its next block. Safe on any thread, also while a
// block runs: the audio thread never waits for it. [state load, flush]
void clapHandOver(clapDelayPlugin* instance, float plain);

// Applies a value handed over, if there is one. [audio thread, or main
// thread while inactive]
void clapTakeHandover(clapDelayPlugin* instance);

#endif
