// The host's "Delay" points of one process call, read from its parameter
// queues once, for both parameter passes: the plain value (ms, clamped) to
// apply before the block and the one to apply after it, each only when a
// queue carries one. Inline, as the process call's own steps: they run on
// every call, between the host's calls.
#ifndef VT_VST3_COMPONENT_HOST_DELAY_POINTS_H
#define VT_VST3_COMPONENT_HOST_DELAY_POINTS_H

#include "delay_parameter.h"
#include "vst3.h"

struct hostDelayPoints {
    bool hasBefore;
    bool hasAfter;
    double before;
    double after;
};

// The points the two passes apply from one queue, as plain values in ms: the
// first point if it is at offset 0, before the block; the last point if its
// offset is above 0, after it. Nothing from a queue that carries another
// parameter, a failing or empty queue, or a NaN (which is no value).
inline void readHostQueue(Steinberg_Vst_IParamValueQueue* queue, hostDelayPoints* points) {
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

// Queues in index order; when several carry a point for the same pass, the
// last one wins, as applying each in turn would leave it.
inline hostDelayPoints readHostDelayPoints(const Steinberg_Vst_ProcessData* data) {
    hostDelayPoints points{};
    Steinberg_Vst_IParameterChanges* changes = data->inputParameterChanges;
    const Steinberg_int32 queues = changes ? changes->lpVtbl->getParameterCount(changes) : 0;
    for (Steinberg_int32 q = 0; q < queues; ++q)
        readHostQueue(changes->lpVtbl->getParameterData(changes, q), &points);
    return points;
}

#endif
