/* IEditController, its parameter record, IMidiMapping and the host's
 * IComponentHandler. */
#ifndef VT_VST3_CONTROLLER_H
#define VT_VST3_CONTROLLER_H

#include "vst3_base.h"
#include "vst3_stream.h"

#ifdef __cplusplus
extern "C" {
#endif

/* These declarations describe, in plain C, the binary interface through which host and plug-in
   exchange parameters. The host calls the edit controller through a table of function pointers: it
   reads the parameter count, fetches one record per index, and from then on addresses a parameter
   by the id in its record. Edits made in the plug-in's own editor travel the other way, through
   the handler the host passes to setComponentHandler. The MIDI mapping interface answers with the
   same parameter ids. Field order and slot order are the contract, so the assertions at the end
   pin sizes, offsets and slot counts. */
typedef struct Steinberg_Vst_ParameterInfo {
    Steinberg_Vst_ParamID id;
    Steinberg_Vst_String128 title;
    Steinberg_Vst_String128 shortTitle;
    Steinberg_Vst_String128 units;
    /* Counts steps, not states: 1 is an on/off switch, and 3 gives four states at normalized 0,
       1/3, 2/3 and 1. */
    Steinberg_int32 stepCount; /* 0: continuous */
    Steinberg_Vst_ParamValue defaultNormalizedValue;
    Steinberg_Vst_UnitID unitId;
    Steinberg_int32 flags; /* kCanAutomate and friends */
} Steinberg_Vst_ParameterInfo;

/* ---- host object: told about edits made in the plug-in's own editor ---- */
typedef struct Steinberg_Vst_IComponentHandlerVtbl {
    /* The three FUnknown slots (queryInterface, addRef, release) come first, so the handler's own
       calls start at slot 3. */
    STEINBERG_FUNKNOWN_METHODS
    Steinberg_tresult (*beginEdit)(void* thisInterface, Steinberg_Vst_ParamID id);
    /* Belongs between beginEdit and endEdit for the same id, so that the host can record the whole
       gesture as one automation move. */
    Steinberg_tresult (*performEdit)(void* thisInterface, Steinberg_Vst_ParamID id,
                                     Steinberg_Vst_ParamValue valueNormalized);
    Steinberg_tresult (*endEdit)(void* thisInterface, Steinberg_Vst_ParamID id);
    /* Tells the host which cached facts, such as parameter values or latency, it has to read
       again; flags is a bit set. */
    Steinberg_tresult (*restartComponent)(void* thisInterface, Steinberg_int32 flags);
} Steinberg_Vst_IComponentHandlerVtbl;

typedef struct Steinberg_Vst_IComponentHandler {
    const struct Steinberg_Vst_IComponentHandlerVtbl* lpVtbl;
} Steinberg_Vst_IComponentHandler;

/* Being static, each source file that includes this header gets its own copy, so identifiers must
   be compared by their 16 bytes, not by address. */
static const Steinberg_TUID Steinberg_Vst_IComponentHandler_iid =
    STEINBERG_UID(0x93A0BEA3, 0x0BD045DB, 0x8E890B0C, 0xC1E46AC6);

/* ---- IEditController ---- */
typedef struct Steinberg_Vst_IEditControllerVtbl {
    /* Three FUnknown slots and then the two of IPluginBase (initialize, terminate) precede
       setComponentState, which therefore sits in slot 5. */
    STEINBERG_FUNKNOWN_METHODS
    STEINBERG_IPLUGINBASE_METHODS
    /* Takes over the component's saved state. [main thread] */
    Steinberg_tresult (*setComponentState)(void* thisInterface, Steinberg_IBStream* state);
    /* Restores the controller's own state. [main thread] */
    Steinberg_tresult (*setState)(void* thisInterface, Steinberg_IBStream* state);
    /* Saves the controller's own state. [main thread] */
    Steinberg_tresult (*getState)(void* thisInterface, Steinberg_IBStream* state);
    /* Number of parameters. */
    Steinberg_int32 (*getParameterCount)(void* thisInterface);
    /* Fills the record of parameter paramIndex. */
    Steinberg_tresult (*getParameterInfo)(void* thisInterface, Steinberg_int32 paramIndex,
                                          Steinberg_Vst_ParameterInfo* info);
    /* Text of a normalized value, into a 128-unit buffer. */
    Steinberg_tresult (*getParamStringByValue)(void* thisInterface, Steinberg_Vst_ParamID id,
                                               Steinberg_Vst_ParamValue valueNormalized,
                                               Steinberg_Vst_TChar* string);
    /* Normalized value of a text. */
    Steinberg_tresult (*getParamValueByString)(void* thisInterface, Steinberg_Vst_ParamID id,
                                               Steinberg_Vst_TChar* string,
                                               Steinberg_Vst_ParamValue* valueNormalized);
    /* Both conversions return the value itself rather than a result code, so an unknown id cannot
       be reported as an error here. */
    Steinberg_Vst_ParamValue (*normalizedParamToPlain)(void* thisInterface, Steinberg_Vst_ParamID id,
                                                       Steinberg_Vst_ParamValue valueNormalized);
    Steinberg_Vst_ParamValue (*plainParamToNormalized)(void* thisInterface, Steinberg_Vst_ParamID id,
                                                       Steinberg_Vst_ParamValue plainValue);
    /* Current normalized value. */
    Steinberg_Vst_ParamValue (*getParamNormalized)(void* thisInterface, Steinberg_Vst_ParamID id);
    /* Stores a normalized value coming from the host. */
    Steinberg_tresult (*setParamNormalized)(void* thisInterface, Steinberg_Vst_ParamID id,
                                            Steinberg_Vst_ParamValue value);
    /* Keeps the host's handler, with one reference. */
    Steinberg_tresult (*setComponentHandler)(void* thisInterface,
                                             Steinberg_Vst_IComponentHandler* handler);
    /* An editor view by name (an opaque IPlugView*), or null. */
    void* (*createView)(void* thisInterface, Steinberg_FIDString name);
} Steinberg_Vst_IEditControllerVtbl;

typedef struct Steinberg_Vst_IEditController {
    /* The table pointer is the whole record: an interface pointer is the address of this field,
       and that address is passed back as thisInterface. */
    const struct Steinberg_Vst_IEditControllerVtbl* lpVtbl;
} Steinberg_Vst_IEditController;

static const Steinberg_TUID Steinberg_Vst_IEditController_iid =
    STEINBERG_UID(0xDCD7BBE3, 0x7742448D, 0xA874AACC, 0x979C759E);

/* ---- IMidiMapping ---- */
typedef struct Steinberg_Vst_IMidiMappingVtbl {
    STEINBERG_FUNKNOWN_METHODS
    /* The parameter a MIDI controller drives, in *id. */
    Steinberg_tresult (*getMidiControllerAssignment)(void* thisInterface, Steinberg_int32 busIndex,
                                                     Steinberg_int16 channel,
                                                     Steinberg_Vst_CtrlNumber midiControllerNumber,
                                                     Steinberg_Vst_ParamID* id);
} Steinberg_Vst_IMidiMappingVtbl;

typedef struct Steinberg_Vst_IMidiMapping {
    const struct Steinberg_Vst_IMidiMappingVtbl* lpVtbl;
} Steinberg_Vst_IMidiMapping;

static const Steinberg_TUID Steinberg_Vst_IMidiMapping_iid =
    STEINBERG_UID(0xDF0FF9F7, 0x49B74669, 0xB63AB732, 0x7ADBF5E5);

/* Each String128 takes 256 bytes, so the texts start at 4, 260 and 516 and stepCount lands at 772.
   The 8-byte default value then falls on 776, a multiple of 8, and no padding is needed. */
VT_STATIC_ASSERT(sizeof(Steinberg_Vst_ParameterInfo) == 792, "ParameterInfo size");
VT_STATIC_ASSERT(offsetof(Steinberg_Vst_ParameterInfo, title) == 4, "ParameterInfo.title");
VT_STATIC_ASSERT(offsetof(Steinberg_Vst_ParameterInfo, shortTitle) == 260, "ParameterInfo.shortTitle");
VT_STATIC_ASSERT(offsetof(Steinberg_Vst_ParameterInfo, units) == 516, "ParameterInfo.units");
VT_STATIC_ASSERT(offsetof(Steinberg_Vst_ParameterInfo, stepCount) == 772, "ParameterInfo.stepCount");
VT_STATIC_ASSERT(offsetof(Steinberg_Vst_ParameterInfo, defaultNormalizedValue) == 776, "ParameterInfo.defaultNormalizedValue");
VT_STATIC_ASSERT(offsetof(Steinberg_Vst_ParameterInfo, unitId) == 784, "ParameterInfo.unitId");
VT_STATIC_ASSERT(offsetof(Steinberg_Vst_ParameterInfo, flags) == 788, "ParameterInfo.flags");
/* 3 FUnknown slots, 2 IPluginBase slots and 13 of its own make 18. The check catches an added or
   lost slot but not two swapped ones. */
VT_STATIC_ASSERT(sizeof(Steinberg_Vst_IEditControllerVtbl) == 18 * sizeof(void*), "IEditController table");
VT_STATIC_ASSERT(sizeof(Steinberg_Vst_IMidiMappingVtbl) == 4 * sizeof(void*), "IMidiMapping table");
VT_STATIC_ASSERT(sizeof(Steinberg_Vst_IComponentHandlerVtbl) == 7 * sizeof(void*), "IComponentHandler table");

#ifdef __cplusplus
}
#endif

#endif
