/* Host extension "clap.thread-check": which of the host's threads a call
 * comes on. */
#ifndef VT_CLAP_EXT_THREAD_CHECK_H
#define VT_CLAP_EXT_THREAD_CHECK_H

#include "clap_base.h"
#include "clap_host.h"

VT_CLAP_EXTERN_C_BEGIN

static const char CLAP_EXT_THREAD_CHECK[] = "clap.thread-check";

typedef struct clap_host_thread_check {
    /* True on the instance's main thread. [thread-safe] */
    bool(CLAP_ABI* is_main_thread)(const clap_host* host);

    /* True on a thread the host processes audio on. [thread-safe] */
    bool(CLAP_ABI* is_audio_thread)(const clap_host* host);
} clap_host_thread_check;

VT_CLAP_STATIC_ASSERT(sizeof(clap_host_thread_check) == 16, "clap_host_thread_check size");
VT_CLAP_STATIC_ASSERT(offsetof(clap_host_thread_check, is_main_thread) == 0, "thread_check.is_main_thread");
VT_CLAP_STATIC_ASSERT(offsetof(clap_host_thread_check, is_audio_thread) == 8, "thread_check.is_audio_thread");

VT_CLAP_EXTERN_C_END

#endif
