// The module's entry record. init may come several times before deinit: the
// calls are counted, and the factory is handed out only between the first
// init and the last deinit. The module takes nothing at init (its
// descriptor and factory are constant data), so there is nothing to release.
#include <string.h>

#include <atomic>

#include "export.h"
#include "factory.h"

namespace {

// init and deinit never overlap any call into the module; get_factory may
// run on several threads at once and only reads the count.
std::atomic<int> initCount{0};

bool entryInit(const char*) {
    initCount.fetch_add(1, std::memory_order_relaxed);
    return true;
}

void entryDeinit() {
    if (initCount.load(std::memory_order_relaxed) > 0) initCount.fetch_sub(1, std::memory_order_relaxed);
}

const void* entryGetFactory(const char* factoryId) {
    if (initCount.load(std::memory_order_relaxed) <= 0 || !factoryId) return nullptr;
    return strcmp(factoryId, CLAP_PLUGIN_FACTORY_ID) == 0 ? &clapFactory : nullptr;
}

}  // namespace

extern "C" VT_CLAP_EXPORT const clap_plugin_entry clap_entry = {CLAP_VERSION_INIT, entryInit, entryDeinit,
                                                                entryGetFactory};
