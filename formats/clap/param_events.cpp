// The parameter events of process and flush, and the values they carry to
// the effect.
#include "param_events.h"

// Shown first, then handed over: the audio thread's taking it up shows the
// same value again, whatever it applied in between.
void clapHandOver(clapPlugin* instance, int row, float plain) {
    instance->shownValues[row].store(plain, std::memory_order_relaxed);
    valueHandoverPut(&instance->fromMain[row], plain);
}

void clapFlushEvents(clapPlugin* instance, const clap_input_events* events) {
    const uint32_t count = clapEventCount(events);
    bool any[dataParameterCount] = {};
    float last[dataParameterCount] = {};
    for (uint32_t i = 0; i < count; ++i) {
        int row;
        float plain;
        if (!clapParamEventValue(clapEventAt(events, i), &row, &plain)) continue;
        any[row] = true;
        last[row] = plain;
    }
    for (int row = 0; row < dataParameterCount; ++row)
        if (any[row]) clapHandOver(instance, row, last[row]);
}
