// The parameter passes of the audio thread. paramValues is what the effect
// was given; paramValuesSync is the copy the state calls read and write
// under syncLock. A pass only tries the lock: holding it, it first
// reconciles the two copies in the direction the flags ask, then applies
// the host's change to both and to the effect; without it, a change goes to
// paramValues alone and reaches the effect through a later pass that holds
// it. A pass with nothing to exchange (no state call since the last one that
// held the lock, no change kept back, no new value from the host) does not
// touch the lock at all: one relaxed load tells it, and a state call that
// lands just after that load is seen by the next pass. The host's queues are
// read once per call, for both passes.
#include "component/component.h"
#include "delay_parameter.h"

namespace {

// The points the two passes apply from one queue, as plain values in ms: the
// first point if it is at offset 0, before the block; the last point if its
// offset is above 0, after it. Nothing from a queue that carries another
// parameter, a failing or empty queue, or a NaN (which is no value).
void readQueue(Steinberg_Vst_IParamValueQueue* queue, hostDelayPoints* points) {
    if (!queue) return;
    if (queue->lpVtbl->getParameterId(queue) != dataDelayParamId) return;
    const Steinberg_int32 count = queue->lpVtbl->getPointCount(queue);
    if (count <= 0) return;
    Steinberg_int32 offset = 0;
    Steinberg_Vst_ParamValue normalized = 0.0;
    const bool firstRead = queue->lpVtbl->getPoint(queue, 0, &offset, &normalized) == Steinberg_kResultOk;
    if (firstRead && offset == 0 && normalized == normalized) {
        points->hasBefore = true;
        points->before = delayClampPlain(delayPlainFromNormalized(normalized));
    }
    // A single point is both first and last; its offset decides which pass takes it.
    const bool lastRead =
        count > 1 ? queue->lpVtbl->getPoint(queue, count - 1, &offset, &normalized) == Steinberg_kResultOk
                  : firstRead;
    if (lastRead && offset > 0 && normalized == normalized) {
        points->hasAfter = true;
        points->after = delayClampPlain(delayPlainFromNormalized(normalized));
    }
}

void reconcile(pluginInstance* instance) {
    for (int i = 0; i < dataParameterCount; ++i) {
        if (instance->syncFromState) {
            instance->paramValues[i] = instance->paramValuesSync[i];
        } else {
            // A NaN on either side counts as different.
            if (instance->paramValues[i] == instance->paramValuesSync[i]) continue;
            instance->paramValuesSync[i] = instance->paramValues[i];
        }
        delayEffectSetParameter(&instance->effect, static_cast<size_t>(i), instance->paramValues[i]);
    }
}

}  // namespace

// Queues in index order; when several carry a point for the same pass, the
// last one wins, as applying each in turn would leave it.
hostDelayPoints readHostDelayPoints(const Steinberg_Vst_ProcessData* data) {
    hostDelayPoints points{};
    Steinberg_Vst_IParameterChanges* changes = data->inputParameterChanges;
    const Steinberg_int32 queues = changes ? changes->lpVtbl->getParameterCount(changes) : 0;
    for (Steinberg_int32 q = 0; q < queues; ++q)
        readQueue(changes->lpVtbl->getParameterData(changes, q), &points);
    return points;
}

void processParamsExchange(pluginInstance* instance, bool hasPoint, double plain) {
    const bool holding = syncLockTry(&instance->syncLock);
    if (holding) {
        instance->syncPostsSeen = instance->syncPosts.load(std::memory_order_relaxed);
        if (!instance->synced) reconcile(instance);
        instance->synced = 1;
        instance->syncFromState = 0;
        instance->audioAhead = 0;
    }
    // Reconciling may have replaced paramValues with a state's value.
    if (hasPoint && plain != static_cast<double>(instance->paramValues[0])) {
        instance->paramValues[0] = static_cast<float>(plain);
        if (holding) {
            instance->paramValuesSync[0] = instance->paramValues[0];
            delayEffectSetParameter(&instance->effect, 0, instance->paramValues[0]);
        } else {
            instance->audioAhead = 1;
        }
    }
    if (holding) syncLockRelease(&instance->syncLock);
}
