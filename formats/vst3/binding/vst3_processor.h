/* IAudioProcessor, the process call's records, the host's parameter-change
 * lists and IProcessContextRequirements. */
#ifndef VT_VST3_PROCESSOR_H
#define VT_VST3_PROCESSOR_H

#include "vst3_base.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- host objects: parameter changes of one block ---- */
typedef struct Steinberg_Vst_IParamValueQueueVtbl {
    STEINBERG_FUNKNOWN_METHODS
    /* The parameter this queue carries. */
    Steinberg_Vst_ParamID (*getParameterId)(void* thisInterface);
    /* Number of points in the queue. */
    Steinberg_int32 (*getPointCount)(void* thisInterface);
    /* Point index: its sample offset in the block and its normalized value. */
    Steinberg_tresult (*getPoint)(void* thisInterface, Steinberg_int32 index,
                                  Steinberg_int32* sampleOffset, Steinberg_Vst_ParamValue* value);
    /* Appends a point (plug-in output queues). */
    Steinberg_tresult (*addPoint)(void* thisInterface, Steinberg_int32 sampleOffset,
                                  Steinberg_Vst_ParamValue value, Steinberg_int32* index);
} Steinberg_Vst_IParamValueQueueVtbl;

typedef struct Steinberg_Vst_IParamValueQueue {
    const struct Steinberg_Vst_IParamValueQueueVtbl* lpVtbl;
} Steinberg_Vst_IParamValueQueue;

typedef struct Steinberg_Vst_IParameterChangesVtbl {
    STEINBERG_FUNKNOWN_METHODS
    /* Number of queues, one per changed parameter. */
    Steinberg_int32 (*getParameterCount)(void* thisInterface);
    /* Queue index, or null. The list keeps ownership. */
    Steinberg_Vst_IParamValueQueue* (*getParameterData)(void* thisInterface, Steinberg_int32 index);
    /* Adds a queue for id (plug-in output lists). */
    Steinberg_Vst_IParamValueQueue* (*addParameterData)(void* thisInterface,
                                                        const Steinberg_Vst_ParamID* id,
                                                        Steinberg_int32* index);
} Steinberg_Vst_IParameterChangesVtbl;

typedef struct Steinberg_Vst_IParameterChanges {
    const struct Steinberg_Vst_IParameterChangesVtbl* lpVtbl;
} Steinberg_Vst_IParameterChanges;

static const Steinberg_TUID Steinberg_Vst_IParameterChanges_iid =
    STEINBERG_UID(0xA4779663, 0x0BB64A56, 0xB44384A8, 0x466FEB9D);
static const Steinberg_TUID Steinberg_Vst_IParamValueQueue_iid =
    STEINBERG_UID(0x01263A18, 0xED074F6F, 0x98C9D356, 0x4686F9BA);

/* ---- the processing records ---- */
typedef struct Steinberg_Vst_ProcessSetup {
    Steinberg_int32 processMode;        /* kRealtime, kPrefetch, kOffline */
    Steinberg_int32 symbolicSampleSize; /* kSample32, kSample64 */
    Steinberg_int32 maxSamplesPerBlock;
    Steinberg_Vst_SampleRate sampleRate;
} Steinberg_Vst_ProcessSetup;

typedef struct Steinberg_Vst_AudioBusBuffers {
    Steinberg_int32 numChannels;
    Steinberg_uint64 silenceFlags; /* bit c set: channel c is silent */
    union {
        Steinberg_Vst_Sample32** channelBuffers32;
        Steinberg_Vst_Sample64** channelBuffers64;
    };
} Steinberg_Vst_AudioBusBuffers;

struct Steinberg_Vst_IEventList;
struct Steinberg_Vst_ProcessContext;

typedef struct Steinberg_Vst_ProcessData {
    Steinberg_int32 processMode;
    Steinberg_int32 symbolicSampleSize;
    Steinberg_int32 numSamples;
    Steinberg_int32 numInputs;
    Steinberg_int32 numOutputs;
    Steinberg_Vst_AudioBusBuffers* inputs;
    Steinberg_Vst_AudioBusBuffers* outputs;
    Steinberg_Vst_IParameterChanges* inputParameterChanges;
    Steinberg_Vst_IParameterChanges* outputParameterChanges;
    struct Steinberg_Vst_IEventList* inputEvents;
    struct Steinberg_Vst_IEventList* outputEvents;
    struct Steinberg_Vst_ProcessContext* processContext;
} Steinberg_Vst_ProcessData;

/* ---- IAudioProcessor ---- */
typedef struct Steinberg_Vst_IAudioProcessorVtbl {
    STEINBERG_FUNKNOWN_METHODS
    /* Offers arrangements for all buses; kResultTrue when accepted. [main thread, inactive] */
    Steinberg_tresult (*setBusArrangements)(void* thisInterface,
                                            Steinberg_Vst_SpeakerArrangement* inputs,
                                            Steinberg_int32 numIns,
                                            Steinberg_Vst_SpeakerArrangement* outputs,
                                            Steinberg_int32 numOuts);
    /* The arrangement of one bus in *arr. */
    Steinberg_tresult (*getBusArrangement)(void* thisInterface, Steinberg_Vst_BusDirection dir,
                                           Steinberg_int32 index,
                                           Steinberg_Vst_SpeakerArrangement* arr);
    /* kResultTrue when samples of that size can be processed. */
    Steinberg_tresult (*canProcessSampleSize)(void* thisInterface, Steinberg_int32 symbolicSampleSize);
    /* Latency added by the processing, in samples. */
    Steinberg_uint32 (*getLatencySamples)(void* thisInterface);
    /* Sample rate, block size and mode for the next activation. [main thread, inactive] */
    Steinberg_tresult (*setupProcessing)(void* thisInterface, Steinberg_Vst_ProcessSetup* setup);
    /* Processing starts or stops. [audio or main thread, active] */
    Steinberg_tresult (*setProcessing)(void* thisInterface, Steinberg_TBool state);
    /* One block of audio and parameter changes. [audio thread, active] */
    Steinberg_tresult (*process)(void* thisInterface, Steinberg_Vst_ProcessData* data);
    /* Samples the output goes on sounding after the input falls silent. */
    Steinberg_uint32 (*getTailSamples)(void* thisInterface);
} Steinberg_Vst_IAudioProcessorVtbl;

typedef struct Steinberg_Vst_IAudioProcessor {
    const struct Steinberg_Vst_IAudioProcessorVtbl* lpVtbl;
} Steinberg_Vst_IAudioProcessor;

static const Steinberg_TUID Steinberg_Vst_IAudioProcessor_iid =
    STEINBERG_UID(0x42043F99, 0xB7DA453C, 0xA569E79D, 0x9AAEC33D);

/* ---- IProcessContextRequirements ---- */
typedef struct Steinberg_Vst_IProcessContextRequirementsVtbl {
    STEINBERG_FUNKNOWN_METHODS
    /* Bit set of the process-context fields the processor reads. */
    Steinberg_uint32 (*getProcessContextRequirements)(void* thisInterface);
} Steinberg_Vst_IProcessContextRequirementsVtbl;

typedef struct Steinberg_Vst_IProcessContextRequirements {
    const struct Steinberg_Vst_IProcessContextRequirementsVtbl* lpVtbl;
} Steinberg_Vst_IProcessContextRequirements;

static const Steinberg_TUID Steinberg_Vst_IProcessContextRequirements_iid =
    STEINBERG_UID(0x2A654303, 0xEF764E3D, 0x95B5FE83, 0x730EF6D0);

VT_STATIC_ASSERT(sizeof(Steinberg_Vst_ProcessSetup) == 24, "ProcessSetup size");
VT_STATIC_ASSERT(offsetof(Steinberg_Vst_ProcessSetup, maxSamplesPerBlock) == 8, "ProcessSetup.maxSamplesPerBlock");
VT_STATIC_ASSERT(offsetof(Steinberg_Vst_ProcessSetup, sampleRate) == 16, "ProcessSetup.sampleRate");
VT_STATIC_ASSERT(sizeof(Steinberg_Vst_AudioBusBuffers) == 24, "AudioBusBuffers size");
VT_STATIC_ASSERT(offsetof(Steinberg_Vst_AudioBusBuffers, silenceFlags) == 8, "AudioBusBuffers.silenceFlags");
VT_STATIC_ASSERT(offsetof(Steinberg_Vst_AudioBusBuffers, channelBuffers32) == 16, "AudioBusBuffers.channelBuffers32");
VT_STATIC_ASSERT(sizeof(Steinberg_Vst_ProcessData) == 80, "ProcessData size");
VT_STATIC_ASSERT(offsetof(Steinberg_Vst_ProcessData, numSamples) == 8, "ProcessData.numSamples");
VT_STATIC_ASSERT(offsetof(Steinberg_Vst_ProcessData, numOutputs) == 16, "ProcessData.numOutputs");
VT_STATIC_ASSERT(offsetof(Steinberg_Vst_ProcessData, inputs) == 24, "ProcessData.inputs");
VT_STATIC_ASSERT(offsetof(Steinberg_Vst_ProcessData, outputs) == 32, "ProcessData.outputs");
VT_STATIC_ASSERT(offsetof(Steinberg_Vst_ProcessData, inputParameterChanges) == 40, "ProcessData.inputParameterChanges");
VT_STATIC_ASSERT(offsetof(Steinberg_Vst_ProcessData, outputParameterChanges) == 48, "ProcessData.outputParameterChanges");
VT_STATIC_ASSERT(offsetof(Steinberg_Vst_ProcessData, inputEvents) == 56, "ProcessData.inputEvents");
VT_STATIC_ASSERT(offsetof(Steinberg_Vst_ProcessData, outputEvents) == 64, "ProcessData.outputEvents");
VT_STATIC_ASSERT(offsetof(Steinberg_Vst_ProcessData, processContext) == 72, "ProcessData.processContext");
VT_STATIC_ASSERT(sizeof(Steinberg_Vst_IAudioProcessorVtbl) == 11 * sizeof(void*), "IAudioProcessor table");
VT_STATIC_ASSERT(sizeof(Steinberg_Vst_IProcessContextRequirementsVtbl) == 4 * sizeof(void*), "IProcessContextRequirements table");
VT_STATIC_ASSERT(sizeof(Steinberg_Vst_IParameterChangesVtbl) == 6 * sizeof(void*), "IParameterChanges table");
VT_STATIC_ASSERT(sizeof(Steinberg_Vst_IParamValueQueueVtbl) == 7 * sizeof(void*), "IParamValueQueue table");

#ifdef __cplusplus
}
#endif

#endif
