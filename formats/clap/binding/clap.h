/* The whole binding: the entry, the factory, the plug-in and host objects,
 * processing, events, streams and the extensions the delay uses. */
#ifndef VT_CLAP_H
#define VT_CLAP_H

#include "clap_base.h"
#include "clap_descriptor.h"
#include "clap_entry.h"
#include "clap_events.h"
#include "clap_ext_audio_ports.h"
#include "clap_ext_latency.h"
#include "clap_ext_log.h"
#include "clap_ext_params.h"
#include "clap_ext_state.h"
#include "clap_ext_tail.h"
#include "clap_ext_thread_check.h"
#include "clap_factory.h"
#include "clap_host.h"
#include "clap_plugin.h"
#include "clap_process.h"
#include "clap_stream.h"

#endif
