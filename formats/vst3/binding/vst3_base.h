/* The project's own C binding of the VST3 interface: scalar types, result
 * codes, identifiers, FUnknown and the shared constants.
 *
 * Written from the published binary facts of interface version 3.7.13. Every
 * interface is a record whose first field points to a table of function
 * pointers; every function takes the interface pointer first. The header is
 * plain C so that it compiles as C and as C++. */
#ifndef VT_VST3_BASE_H
#define VT_VST3_BASE_H

#include <stddef.h>
#include <stdint.h>

#include "vst3_platform.h"

#ifdef __cplusplus
#define VT_STATIC_ASSERT(cond, msg) static_assert(cond, msg)
extern "C" {
#else
#include <uchar.h>
#define VT_STATIC_ASSERT(cond, msg) _Static_assert(cond, msg)
#endif

/* ---- scalar types ---- */
typedef int32_t Steinberg_tresult;
typedef uint8_t Steinberg_TBool;
typedef char Steinberg_char8;
typedef char16_t Steinberg_char16;
typedef char16_t Steinberg_Vst_TChar;
typedef Steinberg_Vst_TChar Steinberg_Vst_String128[128];
typedef char Steinberg_TUID[16];
typedef const char* Steinberg_FIDString;
typedef int16_t Steinberg_int16;
typedef int32_t Steinberg_int32;
typedef uint32_t Steinberg_uint32;
typedef int64_t Steinberg_int64;
typedef uint64_t Steinberg_uint64;
typedef int32_t Steinberg_Vst_MediaType;
typedef int32_t Steinberg_Vst_BusDirection;
typedef int32_t Steinberg_Vst_BusType;
typedef int32_t Steinberg_Vst_IoMode;
typedef int32_t Steinberg_Vst_UnitID;
typedef uint32_t Steinberg_Vst_ParamID;
typedef double Steinberg_Vst_ParamValue;
typedef int16_t Steinberg_Vst_CtrlNumber;
typedef float Steinberg_Vst_Sample32;
typedef double Steinberg_Vst_Sample64;
typedef double Steinberg_Vst_SampleRate;
typedef uint64_t Steinberg_Vst_SpeakerArrangement;
typedef uint64_t Steinberg_Vst_Speaker;

VT_STATIC_ASSERT(sizeof(Steinberg_char16) == 2, "UTF-16 code unit");
VT_STATIC_ASSERT(sizeof(Steinberg_TUID) == 16, "TUID");
VT_STATIC_ASSERT(sizeof(void*) == 8, "64-bit targets only");

/* ---- result codes: the numbers differ between Windows and the rest ---- */
#if VT_PLATFORM_WINDOWS
#define Steinberg_kResultOk ((Steinberg_tresult)0)
#define Steinberg_kResultFalse ((Steinberg_tresult)1)
#define Steinberg_kInvalidArgument ((Steinberg_tresult)0x80070057L)
#define Steinberg_kNotImplemented ((Steinberg_tresult)0x80004001L)
#define Steinberg_kOutOfMemory ((Steinberg_tresult)0x8007000EL)
#define Steinberg_kNoInterface ((Steinberg_tresult)0x80004002L)
#else
#define Steinberg_kResultOk ((Steinberg_tresult)0)
#define Steinberg_kResultFalse ((Steinberg_tresult)1)
#define Steinberg_kInvalidArgument ((Steinberg_tresult)2)
#define Steinberg_kNotImplemented ((Steinberg_tresult)3)
#define Steinberg_kOutOfMemory ((Steinberg_tresult)6)
#define Steinberg_kNoInterface ((Steinberg_tresult)-1)
#endif
#define Steinberg_kResultTrue Steinberg_kResultOk

/* ---- identifiers ----
 * STEINBERG_UID(l1, l2, l3, l4) lays out the four words of the interface's
 * notation as the 16 bytes the platform compares. Linux and macOS: each word
 * most significant byte first. Windows: the COM GUID layout, i.e. bytes 0-3
 * reversed and bytes 4-5 and 6-7 swapped; bytes 8-15 as elsewhere. */
#define VT_UID_BYTE(w, shift) ((char)(((uint32_t)(w) >> (shift)) & 0xFFu))
#define VT_UID_WORD_BE(w) VT_UID_BYTE(w, 24), VT_UID_BYTE(w, 16), VT_UID_BYTE(w, 8), VT_UID_BYTE(w, 0)
#if VT_PLATFORM_WINDOWS
#define STEINBERG_UID(l1, l2, l3, l4)                                                          \
    {VT_UID_BYTE(l1, 0),  VT_UID_BYTE(l1, 8), VT_UID_BYTE(l1, 16), VT_UID_BYTE(l1, 24),          \
     VT_UID_BYTE(l2, 16), VT_UID_BYTE(l2, 24), VT_UID_BYTE(l2, 0),  VT_UID_BYTE(l2, 8),          \
     VT_UID_WORD_BE(l3),  VT_UID_WORD_BE(l4)}
#else
#define STEINBERG_UID(l1, l2, l3, l4) \
    {VT_UID_WORD_BE(l1), VT_UID_WORD_BE(l2), VT_UID_WORD_BE(l3), VT_UID_WORD_BE(l4)}
#endif

/* Every function table starts with the three FUnknown entries. */
#define STEINBERG_FUNKNOWN_METHODS                                                              \
    /* Hands out another interface of the object in *obj, with one reference added,           \
     * or null and kNoInterface. [any thread] */                                               \
    Steinberg_tresult (*queryInterface)(void* thisInterface, const Steinberg_TUID iid, void** obj); \
    /* Adds a reference; returns the new count. [any thread] */                                \
    Steinberg_uint32 (*addRef)(void* thisInterface);                                           \
    /* Drops a reference, freeing the object at 0; returns the new count. [any thread] */      \
    Steinberg_uint32 (*release)(void* thisInterface);

typedef struct Steinberg_FUnknownVtbl {
    STEINBERG_FUNKNOWN_METHODS
} Steinberg_FUnknownVtbl;

typedef struct Steinberg_FUnknown {
    const struct Steinberg_FUnknownVtbl* lpVtbl;
} Steinberg_FUnknown;

static const Steinberg_TUID Steinberg_FUnknown_iid =
    STEINBERG_UID(0x00000000, 0x00000000, 0xC0000000, 0x00000046);

/* ---- IPluginBase: initialize and terminate of every plug-in object ---- */
#define STEINBERG_IPLUGINBASE_METHODS                                                 \
    /* Brings the object into service; context is the host's object. [main thread] */ \
    Steinberg_tresult (*initialize)(void* thisInterface, Steinberg_FUnknown* context);  \
    /* Ends service before the last release. [main thread] */                        \
    Steinberg_tresult (*terminate)(void* thisInterface);

typedef struct Steinberg_IPluginBaseVtbl {
    STEINBERG_FUNKNOWN_METHODS
    STEINBERG_IPLUGINBASE_METHODS
} Steinberg_IPluginBaseVtbl;

typedef struct Steinberg_IPluginBase {
    const struct Steinberg_IPluginBaseVtbl* lpVtbl;
} Steinberg_IPluginBase;

static const Steinberg_TUID Steinberg_IPluginBase_iid =
    STEINBERG_UID(0x22888DDB, 0x156E45AE, 0x8358B348, 0x08190625);

/* ---- constants ---- */
enum {
    Steinberg_Vst_MediaTypes_kAudio = 0,
    Steinberg_Vst_MediaTypes_kEvent = 1,
    Steinberg_Vst_BusDirections_kInput = 0,
    Steinberg_Vst_BusDirections_kOutput = 1,
    Steinberg_Vst_BusTypes_kMain = 0,
    Steinberg_Vst_BusTypes_kAux = 1,
    Steinberg_Vst_BusInfo_BusFlags_kDefaultActive = 1,
    Steinberg_Vst_SymbolicSampleSizes_kSample32 = 0,
    Steinberg_Vst_SymbolicSampleSizes_kSample64 = 1,
    Steinberg_Vst_ProcessModes_kRealtime = 0,
    Steinberg_Vst_ProcessModes_kPrefetch = 1,
    Steinberg_Vst_ProcessModes_kOffline = 2,
    Steinberg_Vst_ParameterInfo_ParameterFlags_kCanAutomate = 1,
    Steinberg_Vst_ParameterInfo_ParameterFlags_kIsReadOnly = 1 << 1,
    Steinberg_Vst_ParameterInfo_ParameterFlags_kIsWrapAround = 1 << 2,
    Steinberg_Vst_ParameterInfo_ParameterFlags_kIsList = 1 << 3,
    Steinberg_Vst_ParameterInfo_ParameterFlags_kIsHidden = 1 << 4,
    Steinberg_Vst_ParameterInfo_ParameterFlags_kIsProgramChange = 1 << 15,
    Steinberg_Vst_ParameterInfo_ParameterFlags_kIsBypass = 1 << 16,
    Steinberg_PClassInfo_ClassCardinality_kManyInstances = 0x7FFFFFFF,
    Steinberg_Vst_ComponentFlags_kDistributable = 1,
    Steinberg_PFactoryInfo_FactoryFlags_kClassesDiscardable = 1,
    Steinberg_PFactoryInfo_FactoryFlags_kLicenseCheck = 2,
    Steinberg_PFactoryInfo_FactoryFlags_kComponentNonDiscardable = 8,
    Steinberg_PFactoryInfo_FactoryFlags_kUnicode = 16,
    Steinberg_IBStream_IStreamSeekMode_kIBSeekSet = 0,
    Steinberg_IBStream_IStreamSeekMode_kIBSeekCur = 1,
    Steinberg_IBStream_IStreamSeekMode_kIBSeekEnd = 2
};

#define Steinberg_Vst_kSpeakerL ((Steinberg_Vst_Speaker)1 << 0)
#define Steinberg_Vst_kSpeakerR ((Steinberg_Vst_Speaker)1 << 1)
#define Steinberg_Vst_kSpeakerM ((Steinberg_Vst_Speaker)1 << 19)
#define Steinberg_Vst_SpeakerArr_kEmpty ((Steinberg_Vst_SpeakerArrangement)0)
#define Steinberg_Vst_SpeakerArr_kMono Steinberg_Vst_kSpeakerM
#define Steinberg_Vst_SpeakerArr_kStereo (Steinberg_Vst_kSpeakerL | Steinberg_Vst_kSpeakerR)

/* The parameter flags are bits of ParameterInfo.flags, an int32. */
VT_STATIC_ASSERT(Steinberg_Vst_ParameterInfo_ParameterFlags_kIsReadOnly == 0x2, "kIsReadOnly");
VT_STATIC_ASSERT(Steinberg_Vst_ParameterInfo_ParameterFlags_kIsWrapAround == 0x4, "kIsWrapAround");
VT_STATIC_ASSERT(Steinberg_Vst_ParameterInfo_ParameterFlags_kIsList == 0x8, "kIsList");
VT_STATIC_ASSERT(Steinberg_Vst_ParameterInfo_ParameterFlags_kIsHidden == 0x10, "kIsHidden");
VT_STATIC_ASSERT(Steinberg_Vst_ParameterInfo_ParameterFlags_kIsProgramChange == 0x8000, "kIsProgramChange");
VT_STATIC_ASSERT(Steinberg_Vst_ParameterInfo_ParameterFlags_kIsBypass == 0x10000, "kIsBypass");
VT_STATIC_ASSERT(Steinberg_Vst_SpeakerArr_kStereo == 0x3, "kStereo");
VT_STATIC_ASSERT(Steinberg_Vst_SpeakerArr_kMono == 0x80000, "kMono");

#ifdef __cplusplus
}
#endif

#endif
