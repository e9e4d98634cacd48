// The parameter passes of the audio thread. paramValues is what the effect
// was given; paramValuesSync is the copy the state calls read and write
// under syncLock. A pass only tries the lock: holding it, it first
// reconciles the two copies in the direction the flags ask, then applies
// the host's change to both and to the effect; without it, a change goes to
// paramValues alone and reaches the effect through a later pass that holds
// it. A pass with nothing to exchange (no state call since the last one that
// held the lock, no change kept back, no new value from the host) does not
// touch the lock at all: one relaxed load tells it, and a state call that
// lands just after that load is seen by the next pass.
#include "component/component.h"

namespace {

void reconcile(pluginInstance* instance) {
    for (int i = 0; i < dataParameterCount; ++i) {
        if (instance->syncFromState) {
            instance->paramValues[i] = instance->paramValuesSync[i];
        } else {
            // A NaN on either side counts as different.
            if (instance->paramValues[i] == instance->paramValuesSync[i]) continue;
            instance->paramValuesSync[i] = instance->paramValues[i];
        }
        effectHostSetParameter(&instance->engine, i, instance->paramValues[i]);
    }
}

}  // namespace

void processParamsExchange(pluginInstance* instance, const paramPass& pass) {
    const bool holding = syncLockTry(&instance->syncLock);
    if (holding) {
        instance->syncPostsSeen = instance->syncPosts.load(std::memory_order_relaxed);
        if (!instance->synced) reconcile(instance);
        instance->synced = 1;
        instance->syncFromState = 0;
        instance->audioAhead = 0;
    }
    // Reconciling may have replaced paramValues with a state's values.
    for (int i = 0; i < dataParameterCount; ++i) {
        if (!pass.has[i] || pass.plain[i] == instance->paramValues[i]) continue;
        instance->paramValues[i] = pass.plain[i];
        if (holding) {
            instance->paramValuesSync[i] = instance->paramValues[i];
            effectHostSetParameter(&instance->engine, i, instance->paramValues[i]);
        } else {
            instance->audioAhead = 1;
        }
    }
    if (holding) syncLockRelease(&instance->syncLock);
}
