// The parameter events of process and flush, and the values they carry to
// the effect.
#include "param_events.h"

#include "delay_parameter.h"

uint32_t clapEventCount(const clap_input_events* events) {
    if (!events || !events->size || !events->get) return 0;
    return events->size(events);
}

const clap_event_header* clapEventAt(const clap_input_events* events, uint32_t index) {
    return events->get(events, index);
}

bool clapDelayEventValue(const clap_event_header* event, float* plain) {
    if (!event || event->space_id != CLAP_CORE_EVENT_SPACE_ID || event->type != CLAP_EVENT_PARAM_VALUE)
        return false;
    // A shorter record would end before the value field.
    if (event->size < sizeof(clap_event_param_value)) return false;
    const clap_event_param_value* change = reinterpret_cast<const clap_event_param_value*>(event);
    if (change->param_id != dataDelayParamId) return false;
    *plain = static_cast<float>(delayPlainFromHostValue(change->value));
    return true;
}

void clapApplyDelayValue(clapDelayPlugin* instance, float plain) {
    delayEffectSetParameter(&instance->effect, delayEffectParamDelay, plain);
    instance->shownValue.store(plain, std::memory_order_relaxed);
}

// Shown first, then handed over: the audio thread's taking it up shows the
// same value again, whatever it applied in between.
void clapHandOver(clapDelayPlugin* instance, float plain) {
    instance->shownValue.store(plain, std::memory_order_relaxed);
    valueHandoverPut(&instance->fromMain, plain);
}

void clapTakeHandover(clapDelayPlugin* instance) {
    float plain;
    if (valueHandoverTake(&instance->fromMain, &plain)) clapApplyDelayValue(instance, plain);
}

void clapFlushEvents(clapDelayPlugin* instance, const clap_input_events* events) {
    const uint32_t count = clapEventCount(events);
    bool any = false;
    float last = 0.0f;
    for (uint32_t i = 0; i < count; ++i) any = clapDelayEventValue(clapEventAt(events, i), &last) || any;
    if (any) clapHandOver(instance, last);
}
