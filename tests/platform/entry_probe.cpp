// Test-only addition to the module's entry code: a module built from the
// real entry, path and state sources plus this one function, which shows
// what the entry computed. It lets the tests load that entry code under
// names and in places the deliverables never meet here (the macOS entry
// names, a Windows folder of more than 260 characters).
#include "module/export.h"
#include "module/state.h"

extern "C" VT_EXPORT void vtProbeModuleState(const char** bindirOut, const char** datadirOut,
                                             int32_t* refsOut) {
    *bindirOut = bindir;
    *datadirOut = datadir;
    *refsOut = refs;
}
