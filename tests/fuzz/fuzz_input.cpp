/*
 * Prints a failed check's message to stderr, which is not fully buffered, then ends the process
 * with abort().
 */
#include "fuzz_input.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace vtfuzz {

void fail(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::fputs("property failed: ", stderr);
    std::vfprintf(stderr, format, args);
    std::fputc('\n', stderr);
    va_end(args);
    std::abort();
}

}  // namespace vtfuzz
