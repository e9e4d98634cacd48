/* The host's byte streams for saved state. A call may move fewer bytes than
 * asked: callers loop until all is moved, and read until 0 to learn the end. */
#ifndef VT_CLAP_STREAM_H
#define VT_CLAP_STREAM_H

#include "clap_base.h"

VT_CLAP_EXTERN_C_BEGIN

typedef struct clap_istream {
    void* ctx; /* the host's own */

    /* Reads up to size bytes into buffer: the count read (maybe fewer), 0 at
     * the end, -1 on error. [the thread of the state call] */
    int64_t(CLAP_ABI* read)(const struct clap_istream* stream, void* buffer, uint64_t size);
} clap_istream;

typedef struct clap_ostream {
    void* ctx; /* the host's own */

    /* Writes up to size bytes from buffer: the count written (maybe fewer),
     * -1 on error. [the thread of the state call] */
    int64_t(CLAP_ABI* write)(const struct clap_ostream* stream, const void* buffer, uint64_t size);
} clap_ostream;

VT_CLAP_STATIC_ASSERT(sizeof(clap_istream) == 16, "clap_istream size");
VT_CLAP_STATIC_ASSERT(offsetof(clap_istream, ctx) == 0, "clap_istream.ctx");
VT_CLAP_STATIC_ASSERT(offsetof(clap_istream, read) == 8, "clap_istream.read");
VT_CLAP_STATIC_ASSERT(sizeof(clap_ostream) == 16, "clap_ostream size");
VT_CLAP_STATIC_ASSERT(offsetof(clap_ostream, ctx) == 0, "clap_ostream.ctx");
VT_CLAP_STATIC_ASSERT(offsetof(clap_ostream, write) == 8, "clap_ostream.write");

VT_CLAP_EXTERN_C_END

#endif
