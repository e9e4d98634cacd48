// The module's folders: `bindir`, the folder that holds the module file, and
// `datadir`, the bundle's resource folder one level above it. Kept apart from
// the platform entries so the path logic can be tested on its own.
#ifndef VT_MODULE_PATHS_H
#define VT_MODULE_PATHS_H

#include <stdint.h>

// A new heap text holding the formatted result, or null. The caller frees it.
char* x_asprintf(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

// Splits the full name of the module file (which is cut in place) at its last
// two separators: *bindir receives the module's folder, *datadir the folder
// one level up followed by the separator and "Resources". A name with fewer
// than two separators fails. On failure nothing stays allocated.
bool moduleFolders(char* moduleFile, char separator, char** bindir, char** datadir);

// The module file's canonical name (symbolic links resolved) split as above.
bool posixModuleFolders(const char* moduleFile, char** bindir, char** datadir);

// Asks fill(context, buffer, size) for the module file's name, starting with
// 260 bytes and doubling the buffer while the name does not fit (a result
// equal to or above the size). Returns the heap buffer holding the whole
// name, or null when fill returns 0 or the heap is exhausted.
typedef uint32_t (*moduleNameFill)(void* context, char* buffer, uint32_t size);
char* growingModuleName(moduleNameFill fill, void* context);

#endif
