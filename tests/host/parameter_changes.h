// Host parameter-change lists for one process call, built in a line:
//   ParameterChanges changes;
//   changes.addQueue(id).addPoint(0, 0.25).addPoint(64, 0.5);
//   data.inputParameterChanges = changes.asInterface();
// with faults to see how the module copes with odd or failing lists.
#ifndef VT_TEST_HOST_PARAMETER_CHANGES_H
#define VT_TEST_HOST_PARAMETER_CHANGES_H

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "host_object.h"
#include "vst3.h"

namespace vthost {

struct QueuePoint {
    int32_t sampleOffset;
    double value;
};

// One parameter's points. Owned by its ParameterChanges; addRef/release are
// counted only.
class ParamValueQueue {
    detail::Bridge<Steinberg_Vst_IParamValueQueue, ParamValueQueue> bridge_;

  public:
    explicit ParamValueQueue(Steinberg_Vst_ParamID id);
    ParamValueQueue(const ParamValueQueue&) = delete;
    ParamValueQueue& operator=(const ParamValueQueue&) = delete;

    Steinberg_Vst_IParamValueQueue* asInterface() { return &bridge_.iface; }

    ParamValueQueue& addPoint(int32_t sampleOffset, double value);
    // getPointCount answers count (0 and negative included) instead of the
    // number of points held; getPoint still serves only the points held.
    ParamValueQueue& reportPointCount(int32_t count);
    // getPoint returns kResultFalse and leaves its out-values alone.
    ParamValueQueue& failGetPoint();

    Steinberg_Vst_ParamID id;
    std::vector<QueuePoint> points;
    std::optional<int32_t> reportedPointCount;
    bool getPointFails = false;

    int getParameterIdCalls = 0;
    int getPointCountCalls = 0;
    int getPointCalls = 0;
    int addPointCalls = 0;  // through the interface only
    uint32_t refCount = 1;

  private:
    static Steinberg_tresult queryInterface(void* self, const Steinberg_TUID iid, void** obj);
    static Steinberg_uint32 addRef(void* self);
    static Steinberg_uint32 release(void* self);
    static Steinberg_Vst_ParamID getParameterId(void* self);
    static Steinberg_int32 getPointCount(void* self);
    static Steinberg_tresult getPoint(void* self, Steinberg_int32 index, Steinberg_int32* sampleOffset,
                                      Steinberg_Vst_ParamValue* value);
    static Steinberg_tresult addPointEntry(void* self, Steinberg_int32 sampleOffset,
                                           Steinberg_Vst_ParamValue value, Steinberg_int32* index);

    static const Steinberg_Vst_IParamValueQueueVtbl vtbl_;
};

// The list of queues. Lives where the test puts it; addRef/release counted.
class ParameterChanges {
    detail::Bridge<Steinberg_Vst_IParameterChanges, ParameterChanges> bridge_;

  public:
    ParameterChanges();
    ParameterChanges(const ParameterChanges&) = delete;
    ParameterChanges& operator=(const ParameterChanges&) = delete;

    Steinberg_Vst_IParameterChanges* asInterface() { return &bridge_.iface; }

    // Appends a new queue for id (several queues may carry the same id).
    ParamValueQueue& addQueue(Steinberg_Vst_ParamID id);
    ParamValueQueue& queue(int32_t index) { return *queues_.at(static_cast<size_t>(index)); }
    int32_t queueCount() const { return static_cast<int32_t>(queues_.size()); }

    // getParameterData(index) returns null although the queue exists.
    ParameterChanges& nullQueueAt(int32_t index);
    // getParameterCount answers count (0 and negative included).
    ParameterChanges& reportParameterCount(int32_t count);

    std::set<int32_t> nullQueueIndices;
    std::optional<int32_t> reportedParameterCount;

    int getParameterCountCalls = 0;
    int getParameterDataCalls = 0;
    int addParameterDataCalls = 0;
    uint32_t refCount = 1;
    // Sums over all queues.
    int getParameterIdCalls() const;
    int getPointCalls() const;

  private:
    static Steinberg_tresult queryInterface(void* self, const Steinberg_TUID iid, void** obj);
    static Steinberg_uint32 addRef(void* self);
    static Steinberg_uint32 release(void* self);
    static Steinberg_int32 getParameterCount(void* self);
    static Steinberg_Vst_IParamValueQueue* getParameterData(void* self, Steinberg_int32 index);
    static Steinberg_Vst_IParamValueQueue* addParameterData(void* self, const Steinberg_Vst_ParamID* id,
                                                            Steinberg_int32* index);

    static const Steinberg_Vst_IParameterChangesVtbl vtbl_;
    std::vector<std::unique_ptr<ParamValueQueue>> queues_;  // stable addresses
};

}  // namespace vthost

#endif
