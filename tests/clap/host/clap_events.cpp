/*
 * Backs CLAP's C event lists with C++ objects: each list's ctx holds the owning object's address,
 * and the static callbacks cast it back to reach the stored events or the counter. Events are kept
 * in the order they were added, with no sorting by time.
 */
#include "clap_events.h"

#include <cstring>

namespace vtclap {

InputEvents::InputEvents() : list_{this, listSize, listGet} {}

clap_event_header* InputEvents::add(uint32_t size) {
    // A whole clap_event_param_value is reserved even for a smaller size, so paramValue can write
    // all its fields under a header that claims less. Bytes round up to 8-byte words: 61 take (61
    // + 7) / 8 = 8.
    const uint32_t bytes = size > sizeof(clap_event_param_value) ? size : sizeof(clap_event_param_value);
    events_.emplace_back((bytes + 7) / 8, 0);
    return reinterpret_cast<clap_event_header*>(events_.back().data());
}

void InputEvents::paramValue(uint32_t time, double value, clap_id id, uint16_t space, uint32_t size) {
    auto* e = reinterpret_cast<clap_event_param_value*>(add(size));
    e->header = {size, time, space, CLAP_EVENT_PARAM_VALUE, 0};
    e->param_id = id;
    e->cookie = nullptr;
    // -1 is CLAP's wildcard: no particular note, port, channel or key.
    e->note_id = -1;
    e->port_index = -1;
    e->channel = -1;
    e->key = -1;
    e->value = value;
}

void InputEvents::paramMod(uint32_t time, double amount, clap_id id) {
    auto* e = reinterpret_cast<clap_event_param_mod*>(add(sizeof(clap_event_param_mod)));
    e->header = {sizeof(clap_event_param_mod), time, CLAP_CORE_EVENT_SPACE_ID, CLAP_EVENT_PARAM_MOD, 0};
    e->param_id = id;
    e->note_id = -1;
    e->port_index = -1;
    e->channel = -1;
    e->key = -1;
    e->amount = amount;
}

void InputEvents::other(uint32_t time, uint16_t type, uint32_t size, uint16_t space) {
    *add(size) = {size, time, space, type, 0};
}

uint32_t InputEvents::listSize(const clap_input_events* list) {
    return static_cast<const InputEvents*>(list->ctx)->size();
}

const clap_event_header* InputEvents::listGet(const clap_input_events* list, uint32_t index) {
    auto* self = static_cast<InputEvents*>(list->ctx);
    // Counted before the bounds check, so requests past the end count too.
    self->gets += 1;
    if (index >= self->events_.size()) return nullptr;
    return reinterpret_cast<const clap_event_header*>(self->events_[index].data());
}

OutputEvents::OutputEvents() : list_{this, tryPush} {}

bool OutputEvents::tryPush(const clap_output_events* list, const clap_event_header*) {
    static_cast<OutputEvents*>(list->ctx)->pushed += 1;
    return true;
}

}  // namespace vtclap
