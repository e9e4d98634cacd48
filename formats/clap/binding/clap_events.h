/* Events inside a block: the header every event starts with, the parameter
 * events, and the host's input and output lists. Events arrive sorted by
 * time; a change at time t applies from frame t of the block on. */
#ifndef VT_CLAP_EVENTS_H
#define VT_CLAP_EVENTS_H

#include "clap_base.h"

VT_CLAP_EXTERN_C_BEGIN

/* The event space of the core events below; type means something only there. */
#define CLAP_CORE_EVENT_SPACE_ID ((uint16_t)0)

/* Header flags. */
enum { CLAP_EVENT_IS_LIVE = 1 << 0, CLAP_EVENT_DONT_RECORD = 1 << 1 };

/* Core event types. */
enum {
    CLAP_EVENT_NOTE_ON = 0,
    CLAP_EVENT_NOTE_OFF = 1,
    CLAP_EVENT_NOTE_CHOKE = 2,
    CLAP_EVENT_NOTE_END = 3,
    CLAP_EVENT_NOTE_EXPRESSION = 4,
    CLAP_EVENT_PARAM_VALUE = 5,
    CLAP_EVENT_PARAM_MOD = 6,
    CLAP_EVENT_PARAM_GESTURE_BEGIN = 7,
    CLAP_EVENT_PARAM_GESTURE_END = 8,
    CLAP_EVENT_TRANSPORT = 9,
    CLAP_EVENT_MIDI = 10,
    CLAP_EVENT_MIDI_SYSEX = 11,
    CLAP_EVENT_MIDI2 = 12
};

/* First in every event. An event of another space is skipped whole, by size. */
typedef struct clap_event_header {
    uint32_t size;     /* the whole event, header included */
    uint32_t time;     /* frame offset in the block */
    uint16_t space_id; /* CLAP_CORE_EVENT_SPACE_ID for the core events */
    uint16_t type;     /* CLAP_EVENT_* within the core space */
    uint32_t flags;    /* CLAP_EVENT_IS_LIVE, CLAP_EVENT_DONT_RECORD */
} clap_event_header;

/* CLAP_EVENT_PARAM_VALUE: a parameter's new plain value. The note fields
 * are -1 for "any". */
typedef struct clap_event_param_value {
    clap_event_header header; /* header.size is sizeof(clap_event_param_value) */
    clap_id param_id;
    void* cookie; /* the parameter info's cookie, or NULL */
    int32_t note_id;
    int16_t port_index;
    int16_t channel;
    int16_t key;
    double value;
} clap_event_param_value;

/* CLAP_EVENT_PARAM_MOD: an offset added to the value, sent only for
 * parameters flagged modulatable. */
typedef struct clap_event_param_mod {
    clap_event_header header;
    clap_id param_id;
    void* cookie;
    int32_t note_id;
    int16_t port_index;
    int16_t channel;
    int16_t key;
    double amount;
} clap_event_param_mod;

/* CLAP_EVENT_PARAM_GESTURE_BEGIN / _END: the start and end of a user's edit;
 * carries no value. */
typedef struct clap_event_param_gesture {
    clap_event_header header;
    clap_id param_id;
} clap_event_param_gesture;

/* The host's events for one block (or one flush), sorted by time. */
typedef struct clap_input_events {
    void* ctx; /* the host's own */

    /* Number of events in the list. [the thread of the call that hands the list over] */
    uint32_t(CLAP_ABI* size)(const struct clap_input_events* list);

    /* Event index, owned by the list, valid during the call that handed the
     * list over. [the thread of that call] */
    const clap_event_header*(CLAP_ABI* get)(const struct clap_input_events* list, uint32_t index);
} clap_input_events;

/* Where the plug-in pushes its own events, in time order. */
typedef struct clap_output_events {
    void* ctx; /* the host's own */

    /* Copies the event into the list; false if it could not. [the thread of
     * the call that hands the list over] */
    bool(CLAP_ABI* try_push)(const struct clap_output_events* list, const clap_event_header* event);
} clap_output_events;

VT_CLAP_STATIC_ASSERT(sizeof(clap_event_header) == 16, "clap_event_header size");
VT_CLAP_STATIC_ASSERT(VT_CLAP_ALIGNOF(clap_event_header) == 4, "clap_event_header alignment");
VT_CLAP_STATIC_ASSERT(offsetof(clap_event_header, size) == 0, "clap_event_header.size");
VT_CLAP_STATIC_ASSERT(offsetof(clap_event_header, time) == 4, "clap_event_header.time");
VT_CLAP_STATIC_ASSERT(offsetof(clap_event_header, space_id) == 8, "clap_event_header.space_id");
VT_CLAP_STATIC_ASSERT(offsetof(clap_event_header, type) == 10, "clap_event_header.type");
VT_CLAP_STATIC_ASSERT(offsetof(clap_event_header, flags) == 12, "clap_event_header.flags");

VT_CLAP_STATIC_ASSERT(sizeof(clap_event_param_value) == 56, "clap_event_param_value size");
VT_CLAP_STATIC_ASSERT(VT_CLAP_ALIGNOF(clap_event_param_value) == 8, "clap_event_param_value alignment");
VT_CLAP_STATIC_ASSERT(offsetof(clap_event_param_value, header) == 0, "param_value.header");
VT_CLAP_STATIC_ASSERT(offsetof(clap_event_param_value, param_id) == 16, "param_value.param_id");
VT_CLAP_STATIC_ASSERT(offsetof(clap_event_param_value, cookie) == 24, "param_value.cookie");
VT_CLAP_STATIC_ASSERT(offsetof(clap_event_param_value, note_id) == 32, "param_value.note_id");
VT_CLAP_STATIC_ASSERT(offsetof(clap_event_param_value, port_index) == 36, "param_value.port_index");
VT_CLAP_STATIC_ASSERT(offsetof(clap_event_param_value, channel) == 38, "param_value.channel");
VT_CLAP_STATIC_ASSERT(offsetof(clap_event_param_value, key) == 40, "param_value.key");
VT_CLAP_STATIC_ASSERT(offsetof(clap_event_param_value, value) == 48, "param_value.value");

VT_CLAP_STATIC_ASSERT(sizeof(clap_event_param_mod) == 56, "clap_event_param_mod size");
VT_CLAP_STATIC_ASSERT(VT_CLAP_ALIGNOF(clap_event_param_mod) == 8, "clap_event_param_mod alignment");
VT_CLAP_STATIC_ASSERT(offsetof(clap_event_param_mod, param_id) == 16, "param_mod.param_id");
VT_CLAP_STATIC_ASSERT(offsetof(clap_event_param_mod, cookie) == 24, "param_mod.cookie");
VT_CLAP_STATIC_ASSERT(offsetof(clap_event_param_mod, note_id) == 32, "param_mod.note_id");
VT_CLAP_STATIC_ASSERT(offsetof(clap_event_param_mod, port_index) == 36, "param_mod.port_index");
VT_CLAP_STATIC_ASSERT(offsetof(clap_event_param_mod, channel) == 38, "param_mod.channel");
VT_CLAP_STATIC_ASSERT(offsetof(clap_event_param_mod, key) == 40, "param_mod.key");
VT_CLAP_STATIC_ASSERT(offsetof(clap_event_param_mod, amount) == 48, "param_mod.amount");

VT_CLAP_STATIC_ASSERT(sizeof(clap_event_param_gesture) == 20, "clap_event_param_gesture size");
VT_CLAP_STATIC_ASSERT(VT_CLAP_ALIGNOF(clap_event_param_gesture) == 4, "clap_event_param_gesture alignment");
VT_CLAP_STATIC_ASSERT(offsetof(clap_event_param_gesture, param_id) == 16, "param_gesture.param_id");

VT_CLAP_STATIC_ASSERT(sizeof(clap_input_events) == 24, "clap_input_events size");
VT_CLAP_STATIC_ASSERT(offsetof(clap_input_events, ctx) == 0, "clap_input_events.ctx");
VT_CLAP_STATIC_ASSERT(offsetof(clap_input_events, size) == 8, "clap_input_events.size");
VT_CLAP_STATIC_ASSERT(offsetof(clap_input_events, get) == 16, "clap_input_events.get");
VT_CLAP_STATIC_ASSERT(sizeof(clap_output_events) == 16, "clap_output_events size");
VT_CLAP_STATIC_ASSERT(offsetof(clap_output_events, ctx) == 0, "clap_output_events.ctx");
VT_CLAP_STATIC_ASSERT(offsetof(clap_output_events, try_push) == 8, "clap_output_events.try_push");

VT_CLAP_EXTERN_C_END

#endif
