/*
 * Implements two VST3 interfaces as C tables of function pointers, so that a test can script the
 * parameter changes a module reads and count how it reads them. Each static function gets the
 * interface pointer as self, and those that use the object's state reach it through
 * detail::ownerOf. The reading functions count the call first, then apply any fault the test set,
 * then answer from points or queues_. A reader goes from getParameterCount through
 * getParameterData to a queue, and from there to its points. Reference counts are plain numbers
 * here; no object is freed by them.
 */
#include "parameter_changes.h"

namespace vthost {

// ---- ParamValueQueue ----

const Steinberg_Vst_IParamValueQueueVtbl ParamValueQueue::vtbl_ = {
    &ParamValueQueue::queryInterface, &ParamValueQueue::addRef,        &ParamValueQueue::release,
    &ParamValueQueue::getParameterId, &ParamValueQueue::getPointCount, &ParamValueQueue::getPoint,
    &ParamValueQueue::addPointEntry,
};

// The bridge holds this object's own address, so a copied queue would lead calls back to the
// original; that is why copying is deleted.
ParamValueQueue::ParamValueQueue(Steinberg_Vst_ParamID paramId) : bridge_{{&vtbl_}, this}, id(paramId) {}

// Points stay in the order they are added. Offsets are neither sorted, checked nor merged, so a
// list with descending or repeated offsets reaches the module as written.
ParamValueQueue& ParamValueQueue::addPoint(int32_t sampleOffset, double value) {
    points.push_back({sampleOffset, value});
    return *this;
}

ParamValueQueue& ParamValueQueue::reportPointCount(int32_t count) {
    reportedPointCount = count;
    return *this;
}

ParamValueQueue& ParamValueQueue::failGetPoint() {
    getPointFails = true;
    return *this;
}

Steinberg_tresult ParamValueQueue::queryInterface(void* self, const Steinberg_TUID iid, void** obj) {
    return detail::answerQuery(iid, obj, self, {Steinberg_FUnknown_iid, Steinberg_Vst_IParamValueQueue_iid},
                               [self] { addRef(self); });
}

Steinberg_uint32 ParamValueQueue::addRef(void* self) {
    return ++detail::ownerOf<ParamValueQueue, Steinberg_Vst_IParamValueQueue>(self)->refCount;
}

// The count starts at 1, so a module that balances its calls leaves it at 1. Reaching 0 destroys
// nothing, and a further release wraps the unsigned count to 4294967295.
Steinberg_uint32 ParamValueQueue::release(void* self) {
    return --detail::ownerOf<ParamValueQueue, Steinberg_Vst_IParamValueQueue>(self)->refCount;
}

Steinberg_Vst_ParamID ParamValueQueue::getParameterId(void* self) {
    ParamValueQueue* q = detail::ownerOf<ParamValueQueue, Steinberg_Vst_IParamValueQueue>(self);
    ++q->getParameterIdCalls;
    return q->id;
}

Steinberg_int32 ParamValueQueue::getPointCount(void* self) {
    ParamValueQueue* q = detail::ownerOf<ParamValueQueue, Steinberg_Vst_IParamValueQueue>(self);
    ++q->getPointCountCalls;
    // The override is optional so that a reported 0 differs from no override. With 3 points held
    // and 5 reported, getPoint still answers indices 0 to 2 and refuses 3 and 4.
    return q->reportedPointCount ? *q->reportedPointCount : static_cast<Steinberg_int32>(q->points.size());
}

Steinberg_tresult ParamValueQueue::getPoint(void* self, Steinberg_int32 index, Steinberg_int32* sampleOffset,
                                            Steinberg_Vst_ParamValue* value) {
    ParamValueQueue* q = detail::ownerOf<ParamValueQueue, Steinberg_Vst_IParamValueQueue>(self);
    // Counted before the checks, so refused calls show in the total too.
    ++q->getPointCalls;
    // The planted failure comes first: even a call with null out-pointers then gets kResultFalse,
    // not kInvalidArgument.
    if (q->getPointFails) return Steinberg_kResultFalse;
    if (sampleOffset == nullptr || value == nullptr) return Steinberg_kInvalidArgument;
    if (index < 0 || static_cast<size_t>(index) >= q->points.size()) return Steinberg_kResultFalse;
    *sampleOffset = q->points[static_cast<size_t>(index)].sampleOffset;
    *value = q->points[static_cast<size_t>(index)].value;
    return Steinberg_kResultOk;
}

Steinberg_tresult ParamValueQueue::addPointEntry(void* self, Steinberg_int32 sampleOffset,
                                                 Steinberg_Vst_ParamValue value, Steinberg_int32* index) {
    ParamValueQueue* q = detail::ownerOf<ParamValueQueue, Steinberg_Vst_IParamValueQueue>(self);
    ++q->addPointCalls;
    q->addPoint(sampleOffset, value);
    // The new point is the last one: with two points already held, it gets index 2. A count set by
    // reportPointCount does not follow the addition.
    if (index != nullptr) *index = static_cast<Steinberg_int32>(q->points.size() - 1);
    return Steinberg_kResultOk;
}

// ---- ParameterChanges ----

const Steinberg_Vst_IParameterChangesVtbl ParameterChanges::vtbl_ = {
    &ParameterChanges::queryInterface,   &ParameterChanges::addRef,
    &ParameterChanges::release,          &ParameterChanges::getParameterCount,
    &ParameterChanges::getParameterData, &ParameterChanges::addParameterData,
};

ParameterChanges::ParameterChanges() : bridge_{{&vtbl_}, this} {}

// The returned reference stays valid while more queues are added, since growth of queues_ moves
// only the owning pointers, not the queues.
ParamValueQueue& ParameterChanges::addQueue(Steinberg_Vst_ParamID id) {
    queues_.push_back(std::make_unique<ParamValueQueue>(id));
    return *queues_.back();
}

// The index is not compared with the queues held, so it may be marked before its queue is added.
ParameterChanges& ParameterChanges::nullQueueAt(int32_t index) {
    nullQueueIndices.insert(index);
    return *this;
}

ParameterChanges& ParameterChanges::reportParameterCount(int32_t count) {
    reportedParameterCount = count;
    return *this;
}

// Summed afresh at each call from the queues' own counters, which a test can also read singly to
// see which queue was asked.
int ParameterChanges::getParameterIdCalls() const {
    int sum = 0;
    for (const auto& q : queues_) sum += q->getParameterIdCalls;
    return sum;
}

int ParameterChanges::getPointCalls() const {
    int sum = 0;
    for (const auto& q : queues_) sum += q->getPointCalls;
    return sum;
}

Steinberg_tresult ParameterChanges::queryInterface(void* self, const Steinberg_TUID iid, void** obj) {
    return detail::answerQuery(iid, obj, self, {Steinberg_FUnknown_iid, Steinberg_Vst_IParameterChanges_iid},
                               [self] { addRef(self); });
}

Steinberg_uint32 ParameterChanges::addRef(void* self) {
    return ++detail::ownerOf<ParameterChanges, Steinberg_Vst_IParameterChanges>(self)->refCount;
}

Steinberg_uint32 ParameterChanges::release(void* self) {
    return --detail::ownerOf<ParameterChanges, Steinberg_Vst_IParameterChanges>(self)->refCount;
}

Steinberg_int32 ParameterChanges::getParameterCount(void* self) {
    ParameterChanges* c = detail::ownerOf<ParameterChanges, Steinberg_Vst_IParameterChanges>(self);
    ++c->getParameterCountCalls;
    // A reported count above the real one sends the module to indices without a queue: with 1
    // queue and 3 reported, getParameterData answers null for 1 and 2.
    return c->reportedParameterCount ? *c->reportedParameterCount : c->queueCount();
}

Steinberg_Vst_IParamValueQueue* ParameterChanges::getParameterData(void* self, Steinberg_int32 index) {
    ParameterChanges* c = detail::ownerOf<ParameterChanges, Steinberg_Vst_IParameterChanges>(self);
    ++c->getParameterDataCalls;
    // The range is checked before queue() is called, because its at() would throw through the
    // module's C call.
    if (index < 0 || index >= c->queueCount() || c->nullQueueIndices.count(index) != 0) return nullptr;
    // Handed out without addRef: the list keeps ownership, and the module must not release what it
    // did not add.
    return c->queue(index).asInterface();
}

// Output lists: one queue per id, reused when the id is asked for again.
Steinberg_Vst_IParamValueQueue* ParameterChanges::addParameterData(void* self,
                                                                   const Steinberg_Vst_ParamID* id,
                                                                   Steinberg_int32* index) {
    ParameterChanges* c = detail::ownerOf<ParameterChanges, Steinberg_Vst_IParameterChanges>(self);
    ++c->addParameterDataCalls;
    if (id == nullptr) return nullptr;
    // A linear search, so the first of several queues with the same id wins. With ids 10 and 20
    // held, asking for 20 stops at 1. Asking for 30 runs to 2, the current count, and the queue
    // appended next lands at exactly that index, so found is valid either way. Indices marked by
    // nullQueueAt are not considered here.
    int32_t found = 0;
    while (found < c->queueCount() && c->queue(found).id != *id) ++found;
    if (found == c->queueCount()) c->addQueue(*id);
    if (index != nullptr) *index = found;
    return c->queue(found).asInterface();
}

}  // namespace vthost
