/*
 * Turns a module file's name into two heap strings that the caller must free. posixModuleFolders
 * resolves the name and hands it to moduleFolders, which cuts it twice and formats the second
 * result with x_asprintf. growingModuleName fetches a name through a callback.
 */
#include "module/paths.h"

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "vst3_platform.h"

char* x_asprintf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    // With no buffer this only measures; n leaves out the terminating zero.
    int n = vsnprintf(nullptr, 0, format, args);
    va_end(args);
    if (n < 0) return nullptr;
    char* text = static_cast<char*>(malloc(static_cast<size_t>(n) + 1));
    if (!text) return nullptr;
    // The measuring pass used up args, so it must be started again.
    va_start(args, format);
    vsnprintf(text, static_cast<size_t>(n) + 1, format, args);
    va_end(args);
    return text;
}

// With '/', "/a/Contents/bin/m.so" gives "/a/Contents/bin" and "/a/Contents/Resources".
bool moduleFolders(char* moduleFile, char separator, char** bindir, char** datadir) {
    char* cut = strrchr(moduleFile, separator);
    if (!cut) return false;
    *cut = '\0';
    // Copied now because the second cut shortens the same buffer.
    char* folder = strdup(moduleFile);
    if (!folder) return false;
    // The bundle's Contents folder: without a second separator there is none.
    cut = strrchr(moduleFile, separator);
    if (!cut) {
        free(folder);
        return false;
    }
    *cut = '\0';
    const char format[] = {'%', 's', separator, 'R', 'e', 's', 'o', 'u', 'r', 'c', 'e', 's', '\0'};
    char* resources = x_asprintf(format, moduleFile);
    if (!resources) {
        free(folder);
        return false;
    }
    *bindir = folder;
    *datadir = resources;
    return true;
}

#if VT_PLATFORM_POSIX
bool posixModuleFolders(const char* moduleFile, char** bindir, char** datadir) {
    char* path = realpath(moduleFile, nullptr);
    if (!path) return false;
    bool ok = moduleFolders(path, '/', bindir, datadir);
    // Both results are separate copies, so path can go.
    free(path);
    return ok;
}
#endif

char* growingModuleName(moduleNameFill fill, void* context) {
    uint32_t size = 260;
    char* buffer = static_cast<char*>(malloc(size));
    if (!buffer) return nullptr;
    for (;;) {
        uint32_t n = fill(context, buffer, size);
        if (n == 0) {
            free(buffer);
            return nullptr;
        }
        if (n < size) return buffer;
        // The name was cut to fit: try again with twice the room.
        if (size > UINT32_MAX / 2) {
            // Doubling would wrap the 32-bit size.
            free(buffer);
            return nullptr;
        }
        size *= 2;
        // Kept apart from buffer, which realloc leaves allocated when it fails.
        char* grown = static_cast<char*>(realloc(buffer, size));
        if (!grown) {
            free(buffer);
            return nullptr;
        }
        buffer = grown;
    }
}
