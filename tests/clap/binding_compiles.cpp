// The same CLAP binding as C++17, as the plug-in and the test host use it.
#include "clap.h"

int clapBindingParamsTableLengthCxx() { return static_cast<int>(sizeof(clap_plugin_params) / sizeof(void*)); }
