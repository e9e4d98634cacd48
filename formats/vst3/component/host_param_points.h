// The host's parameter points of one process call, read from its parameter
// queues once, for both parameter passes: per row of the table, the plain
// value to apply before the block and the one to apply after it, each only
// when a queue carries one. Inline, as the process call's own steps: they
// run on every call, between the host's calls.
#ifndef VT_VST3_COMPONENT_HOST_PARAM_POINTS_H
#define VT_VST3_COMPONENT_HOST_PARAM_POINTS_H

#include "component/component.h"
#include "parameter_table.h"
#include "vst3.h"

struct hostParamPoints {
    paramPass before;
    paramPass after;
};

// A normalized point as the component stores it: plain, clamped, in single precision.
inline float storedPlain(const parameterDef& row, double normalized) {
    return static_cast<float>(parameterClampPlain(row, parameterPlainFromNormalized(row, normalized)));
}

// The points the two passes apply from one queue: the first point if it is
// at offset 0, before the block; the last point if its offset is above 0,
// after it. Nothing from a queue of an id the table does not hold or of a
// read-only row (the core writes it, not the host), a failing or empty
// queue, or a NaN (which is no value).
inline void readHostQueue(Steinberg_Vst_IParamValueQueue* queue, hostParamPoints* points) {
    if (!queue) return;
    const int row = parameterIndexFromId(queue->lpVtbl->getParameterId(queue));
    if (row < 0 || !parameterIsWritable(dataParameters[row])) return;
    const Steinberg_int32 count = queue->lpVtbl->getPointCount(queue);
    if (count <= 0) return;
    Steinberg_int32 offset = 0;
    Steinberg_Vst_ParamValue normalized = 0.0;
    const bool firstRead = queue->lpVtbl->getPoint(queue, 0, &offset, &normalized) == Steinberg_kResultOk;
    if (firstRead && offset == 0 && normalized == normalized) {
        points->before.has[row] = true;
        points->before.plain[row] = storedPlain(dataParameters[row], normalized);
    }
    // A single point is both first and last; its offset decides which pass takes it.
    const bool lastRead =
        count > 1 ? queue->lpVtbl->getPoint(queue, count - 1, &offset, &normalized) == Steinberg_kResultOk
                  : firstRead;
    if (lastRead && offset > 0 && normalized == normalized) {
        points->after.has[row] = true;
        points->after.plain[row] = storedPlain(dataParameters[row], normalized);
    }
}

// Queues in index order; when several carry a point of the same row for the
// same pass, the last one wins, as applying each in turn would leave it.
inline hostParamPoints readHostParamPoints(const Steinberg_Vst_ProcessData* data) {
    hostParamPoints points{};
    Steinberg_Vst_IParameterChanges* changes = data->inputParameterChanges;
    const Steinberg_int32 queues = changes ? changes->lpVtbl->getParameterCount(changes) : 0;
    for (Steinberg_int32 q = 0; q < queues; ++q)
        readHostQueue(changes->lpVtbl->getParameterData(changes, q), &points);
    return points;
}

#endif
