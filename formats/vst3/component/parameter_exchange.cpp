// The parameter passes of the audio thread. paramValues is what the effect
// was given; paramValuesSync is the copy the state calls read and write
// under syncLock. A pass only tries the lock: holding it, it first
// reconciles the two copies in the direction the flags ask, then applies
// the host's changes to both and to the effect; without it, changes go to
// paramValues alone and reach the effect through a later pass that holds it.
#include "component/component.h"
#include "delay_parameter.h"

namespace {

// The point a pass applies from one queue, as a plain value in ms: the first
// point at offset 0 before the block, the last point at an offset above 0
// after it. False for a queue that carries another parameter, a failing or
// empty queue, a point the phase does not take, or a NaN (which is no value).
bool queuePlainValue(Steinberg_Vst_IParamValueQueue* queue, uint8_t phase, double* plain) {
    if (!queue) return false;
    if (queue->lpVtbl->getParameterId(queue) != dataDelayParamId) return false;
    const Steinberg_int32 count = queue->lpVtbl->getPointCount(queue);
    if (count <= 0) return false;
    Steinberg_int32 offset = 0;
    Steinberg_Vst_ParamValue normalized = 0.0;
    if (queue->lpVtbl->getPoint(queue, phase ? 0 : count - 1, &offset, &normalized) != Steinberg_kResultOk)
        return false;
    if (phase ? offset != 0 : offset <= 0) return false;
    if (normalized != normalized) return false;
    *plain = delayClampPlain(delayPlainFromNormalized(normalized));
    return true;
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

void processParams(pluginInstance* instance, const Steinberg_Vst_ProcessData* data, uint8_t phase) {
    const bool holding = syncLockTry(&instance->syncLock);
    if (holding) {
        if (!instance->synced) reconcile(instance);
        instance->synced = 1;
        instance->syncFromState = 0;
    }

    Steinberg_Vst_IParameterChanges* changes = data->inputParameterChanges;
    const Steinberg_int32 queues = changes ? changes->lpVtbl->getParameterCount(changes) : 0;
    for (Steinberg_int32 q = 0; q < queues; ++q) {
        double plain = 0.0;
        if (!queuePlainValue(changes->lpVtbl->getParameterData(changes, q), phase, &plain)) continue;
        if (plain == static_cast<double>(instance->paramValues[0])) continue;
        instance->paramValues[0] = static_cast<float>(plain);
        if (!holding) continue;
        instance->paramValuesSync[0] = instance->paramValues[0];
        delayEffectSetParameter(&instance->effect, 0, instance->paramValues[0]);
    }

    if (holding) syncLockRelease(&instance->syncLock);
}
