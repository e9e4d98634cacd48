// The host's side of event lists: an input list a test fills with parameter
// changes (and with events the plug-in must skip), and an output list that
// counts what is pushed.
#ifndef VT_TEST_CLAP_EVENTS_H
#define VT_TEST_CLAP_EVENTS_H

#include <cstdint>
#include <vector>

#include "clap.h"
#include "table_values.h"

namespace vtclap {

constexpr clap_id kDelayId = vttable::kDelayId;

// The lowest id no row of the table has.
constexpr clap_id unknownIdOfTable() {
    clap_id id = 1;
    while (parameterIndexFromId(id) >= 0) ++id;
    return id;
}
constexpr clap_id kUnknownId = unknownIdOfTable();

class InputEvents {
  public:
    InputEvents();
    InputEvents(const InputEvents&) = delete;
    InputEvents& operator=(const InputEvents&) = delete;

    const clap_input_events* list() const { return &list_; }

    // A parameter-value event; the header's size may be set short on purpose.
    void paramValue(uint32_t time, double value, clap_id id = kDelayId,
                    uint16_t space = CLAP_CORE_EVENT_SPACE_ID,
                    uint32_t size = sizeof(clap_event_param_value));
    // A modulation of the parameter (the plug-in offers none; it must ignore it).
    void paramMod(uint32_t time, double amount, clap_id id = kDelayId);
    // An event of any type and size whose bytes after the header are zero.
    void other(uint32_t time, uint16_t type, uint32_t size, uint16_t space = CLAP_CORE_EVENT_SPACE_ID);
    void clear() { events_.clear(); }
    uint32_t size() const { return static_cast<uint32_t>(events_.size()); }
    // Times the plug-in asked for an event.
    int gets = 0;

  private:
    clap_event_header* add(uint32_t size);
    static uint32_t listSize(const clap_input_events* list);
    static const clap_event_header* listGet(const clap_input_events* list, uint32_t index);

    clap_input_events list_;
    std::vector<std::vector<uint64_t>> events_;  // 8-byte aligned storage, one per event
};

class OutputEvents {
  public:
    OutputEvents();
    const clap_output_events* list() const { return &list_; }
    int pushed = 0;

  private:
    static bool tryPush(const clap_output_events* list, const clap_event_header* event);
    clap_output_events list_;
};

}  // namespace vtclap

#endif
