/*
 * Creates no component: pluginCreate gives null on every call, allocating nothing.
 */
#include "instances.h"

Steinberg_Vst_IComponent* pluginCreate(void) { return nullptr; }
