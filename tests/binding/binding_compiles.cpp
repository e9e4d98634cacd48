// The same binding as C++, as the VST3 code and the tests use it.
#include "vst3.h"

int bindingTableLengthCxx() { return static_cast<int>(sizeof(Steinberg_Vst_IComponentVtbl) / sizeof(void*)); }
