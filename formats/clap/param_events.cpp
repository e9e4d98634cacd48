// The parameter events of process and flush, and the values they carry to
// the effect.
#include "param_events.h"

// Shown first, then handed over: the audio thread's taking it up shows the
// same value again, whatever it applied in between.
void clapHandOver(clapDelayPlugin* instance, float plain) {
    instance->shownValue.store(plain, std::memory_order_relaxed);
    valueHandoverPut(&instance->fromMain, plain);
}

void clapFlushEvents(clapDelayPlugin* instance, const clap_input_events* events) {
    const uint32_t count = clapEventCount(events);
    bool any = false;
    float last = 0.0f;
    for (uint32_t i = 0; i < count; ++i) any = clapDelayEventValue(clapEventAt(events, i), &last) || any;
    if (any) clapHandOver(instance, last);
}
