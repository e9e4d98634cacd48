// Module-wide state, one set per loaded module: the count of platform entries
// not yet matched by an exit, and the two folders the first entry computes.
#ifndef VT_MODULE_STATE_H
#define VT_MODULE_STATE_H

#include <stdint.h>

extern int32_t refs;
extern char* bindir;
extern char* datadir;

// Counts one exit; the one that brings refs to exactly 0 frees both folders.
// Returns whether that happened.
bool moduleExitCount(void);

#endif
