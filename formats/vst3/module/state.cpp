#include "module/state.h"

#include <stdlib.h>

int32_t refs = 0;
char* bindir = nullptr;
char* datadir = nullptr;

bool moduleExitCount(void) {
    refs -= 1;
    if (refs != 0) return false;  // still entered, or below zero after an exit without an entry
    free(bindir);
    free(datadir);
    bindir = nullptr;
    datadir = nullptr;
    return true;
}
