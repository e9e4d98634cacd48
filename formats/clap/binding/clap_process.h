/* One block of audio: the process record, the audio buffers of each port and
 * the status process returns. Every pointer reached from clap_process is
 * valid only during that process call. */
#ifndef VT_CLAP_PROCESS_H
#define VT_CLAP_PROCESS_H

#include "clap_base.h"
#include "clap_events.h"

VT_CLAP_EXTERN_C_BEGIN

/* What process returns (prefix CLAP_PROCESS_). */
typedef int32_t clap_process_status;
enum {
    CLAP_PROCESS_ERROR = 0,                 /* the output is discarded */
    CLAP_PROCESS_CONTINUE = 1,              /* keep calling process */
    CLAP_PROCESS_CONTINUE_IF_NOT_QUIET = 2, /* keep calling while the input sounds */
    CLAP_PROCESS_TAIL = 3,                  /* go on for the reported tail */
    CLAP_PROCESS_SLEEP = 4                  /* nothing to do until new input or events */
};

/* The transport event, here only as the target of a pointer (the delay does
 * not read it); it is 104 bytes long. */
typedef struct clap_event_transport clap_event_transport;

/* The buffers of one port. 32-bit audio is always there; inputs are read-only. */
typedef struct clap_audio_buffer {
    float** data32;  /* a pointer per channel, or NULL */
    double** data64; /* 64-bit ports only, else NULL */
    uint32_t channel_count;
    uint32_t latency;       /* to or from the audio interface */
    uint64_t constant_mask; /* bit c: channel c is constant (a hint; samples still filled) */
} clap_audio_buffer;

typedef struct clap_process {
    int64_t steady_time;                   /* sample counter, -1 if unknown */
    uint32_t frames_count;                 /* frames in this block */
    const clap_event_transport* transport; /* NULL when free-running */
    const clap_audio_buffer* audio_inputs; /* one per input port */
    clap_audio_buffer* audio_outputs;      /* one per output port */
    uint32_t audio_inputs_count;
    uint32_t audio_outputs_count;
    const clap_input_events* in_events;   /* sorted by time */
    const clap_output_events* out_events; /* pushed in time order */
} clap_process;

VT_CLAP_STATIC_ASSERT(sizeof(clap_process_status) == 4, "clap_process_status size");

VT_CLAP_STATIC_ASSERT(sizeof(clap_audio_buffer) == 32, "clap_audio_buffer size");
VT_CLAP_STATIC_ASSERT(VT_CLAP_ALIGNOF(clap_audio_buffer) == 8, "clap_audio_buffer alignment");
VT_CLAP_STATIC_ASSERT(offsetof(clap_audio_buffer, data32) == 0, "clap_audio_buffer.data32");
VT_CLAP_STATIC_ASSERT(offsetof(clap_audio_buffer, data64) == 8, "clap_audio_buffer.data64");
VT_CLAP_STATIC_ASSERT(offsetof(clap_audio_buffer, channel_count) == 16, "clap_audio_buffer.channel_count");
VT_CLAP_STATIC_ASSERT(offsetof(clap_audio_buffer, latency) == 20, "clap_audio_buffer.latency");
VT_CLAP_STATIC_ASSERT(offsetof(clap_audio_buffer, constant_mask) == 24, "clap_audio_buffer.constant_mask");

VT_CLAP_STATIC_ASSERT(sizeof(clap_process) == 64, "clap_process size");
VT_CLAP_STATIC_ASSERT(VT_CLAP_ALIGNOF(clap_process) == 8, "clap_process alignment");
VT_CLAP_STATIC_ASSERT(offsetof(clap_process, steady_time) == 0, "clap_process.steady_time");
VT_CLAP_STATIC_ASSERT(offsetof(clap_process, frames_count) == 8, "clap_process.frames_count");
VT_CLAP_STATIC_ASSERT(offsetof(clap_process, transport) == 16, "clap_process.transport");
VT_CLAP_STATIC_ASSERT(offsetof(clap_process, audio_inputs) == 24, "clap_process.audio_inputs");
VT_CLAP_STATIC_ASSERT(offsetof(clap_process, audio_outputs) == 32, "clap_process.audio_outputs");
VT_CLAP_STATIC_ASSERT(offsetof(clap_process, audio_inputs_count) == 40, "clap_process.audio_inputs_count");
VT_CLAP_STATIC_ASSERT(offsetof(clap_process, audio_outputs_count) == 44, "clap_process.audio_outputs_count");
VT_CLAP_STATIC_ASSERT(offsetof(clap_process, in_events) == 48, "clap_process.in_events");
VT_CLAP_STATIC_ASSERT(offsetof(clap_process, out_events) == 56, "clap_process.out_events");

VT_CLAP_EXTERN_C_END

#endif
