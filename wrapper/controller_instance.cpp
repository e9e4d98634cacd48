/*
 * Creates no controller: callers of controllerCreate get null, with nothing to release.
 */
#include "instances.h"

Steinberg_Vst_IEditController* controllerCreate(void) { return nullptr; }
