/* Host extension "clap.log": messages for the host's log. */
#ifndef VT_CLAP_EXT_LOG_H
#define VT_CLAP_EXT_LOG_H

#include "clap_base.h"
#include "clap_host.h"

VT_CLAP_EXTERN_C_BEGIN

static const char CLAP_EXT_LOG[] = "clap.log";

/* Severities. */
typedef int32_t clap_log_severity;
enum {
    CLAP_LOG_DEBUG = 0,
    CLAP_LOG_INFO = 1,
    CLAP_LOG_WARNING = 2,
    CLAP_LOG_ERROR = 3,
    CLAP_LOG_FATAL = 4,
    CLAP_LOG_HOST_MISBEHAVING = 5,  /* the host broke the interface's rules */
    CLAP_LOG_PLUGIN_MISBEHAVING = 6 /* the plug-in broke them */
};

typedef struct clap_host_log {
    /* Logs msg (owned by the caller, copied by the host). [thread-safe] */
    void(CLAP_ABI* log)(const clap_host* host, clap_log_severity severity, const char* msg);
} clap_host_log;

VT_CLAP_STATIC_ASSERT(sizeof(clap_log_severity) == 4, "clap_log_severity size");
VT_CLAP_STATIC_ASSERT(sizeof(clap_host_log) == 8, "clap_host_log size");
VT_CLAP_STATIC_ASSERT(offsetof(clap_host_log, log) == 0, "host_log.log");

VT_CLAP_EXTERN_C_END

#endif
