// The same binding as C++, as the wrapper and the tests use it.
#include "vst3.h"

int bindingTableLengthCxx() { return static_cast<int>(sizeof(Steinberg_Vst_IComponentVtbl) / sizeof(void*)); }
