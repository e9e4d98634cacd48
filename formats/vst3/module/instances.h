// The two objects the factory hands out. Each creator takes one record from
// the C heap, gives it its values at creation and returns its main interface
// with the one reference that belongs to the caller, or null when the heap
// is exhausted.
#ifndef VT_INSTANCES_H
#define VT_INSTANCES_H

#include "vst3.h"

Steinberg_Vst_IComponent* pluginCreate(void);
Steinberg_Vst_IEditController* controllerCreate(void);

#endif
