/* IComponent: the audio component's lifecycle, buses, activation and state. */
#ifndef VT_VST3_COMPONENT_H
#define VT_VST3_COMPONENT_H

#include "vst3_base.h"
#include "vst3_stream.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct Steinberg_Vst_BusInfo {
    Steinberg_Vst_MediaType mediaType;
    Steinberg_Vst_BusDirection direction;
    Steinberg_int32 channelCount;
    Steinberg_Vst_String128 name;
    Steinberg_Vst_BusType busType;
    Steinberg_uint32 flags; /* kDefaultActive */
} Steinberg_Vst_BusInfo;

typedef struct Steinberg_Vst_RoutingInfo {
    Steinberg_Vst_MediaType mediaType;
    Steinberg_int32 busIndex;
    Steinberg_int32 channel;
} Steinberg_Vst_RoutingInfo;

typedef struct Steinberg_Vst_IComponentVtbl {
    STEINBERG_FUNKNOWN_METHODS
    STEINBERG_IPLUGINBASE_METHODS
    /* Copies the edit controller's class identifier into classId. [main thread] */
    Steinberg_tresult (*getControllerClassId)(void* thisInterface, Steinberg_TUID classId);
    /* Sets the I/O mode before initialize. [main thread] */
    Steinberg_tresult (*setIoMode)(void* thisInterface, Steinberg_Vst_IoMode mode);
    /* Number of buses of a media type and direction (a count, not a result). */
    Steinberg_int32 (*getBusCount)(void* thisInterface, Steinberg_Vst_MediaType type,
                                   Steinberg_Vst_BusDirection dir);
    /* Fills the description of one bus. */
    Steinberg_tresult (*getBusInfo)(void* thisInterface, Steinberg_Vst_MediaType type,
                                    Steinberg_Vst_BusDirection dir, Steinberg_int32 index,
                                    Steinberg_Vst_BusInfo* bus);
    /* Which output an input routes to. */
    Steinberg_tresult (*getRoutingInfo)(void* thisInterface, Steinberg_Vst_RoutingInfo* inInfo,
                                        Steinberg_Vst_RoutingInfo* outInfo);
    /* Activates or deactivates one bus. [main thread, inactive] */
    Steinberg_tresult (*activateBus)(void* thisInterface, Steinberg_Vst_MediaType type,
                                     Steinberg_Vst_BusDirection dir, Steinberg_int32 index,
                                     Steinberg_TBool state);
    /* Activates or deactivates the component. [main thread] */
    Steinberg_tresult (*setActive)(void* thisInterface, Steinberg_TBool state);
    /* Restores the saved state from the stream. [any non-audio thread] */
    Steinberg_tresult (*setState)(void* thisInterface, Steinberg_IBStream* state);
    /* Writes the state to the stream. [any non-audio thread] */
    Steinberg_tresult (*getState)(void* thisInterface, Steinberg_IBStream* state);
} Steinberg_Vst_IComponentVtbl;

typedef struct Steinberg_Vst_IComponent {
    const struct Steinberg_Vst_IComponentVtbl* lpVtbl;
} Steinberg_Vst_IComponent;

static const Steinberg_TUID Steinberg_Vst_IComponent_iid =
    STEINBERG_UID(0xE831FF31, 0xF2D54301, 0x928EBBEE, 0x25697802);

VT_STATIC_ASSERT(sizeof(Steinberg_Vst_BusInfo) == 276, "BusInfo size");
VT_STATIC_ASSERT(offsetof(Steinberg_Vst_BusInfo, channelCount) == 8, "BusInfo.channelCount");
VT_STATIC_ASSERT(offsetof(Steinberg_Vst_BusInfo, name) == 12, "BusInfo.name");
VT_STATIC_ASSERT(offsetof(Steinberg_Vst_BusInfo, busType) == 268, "BusInfo.busType");
VT_STATIC_ASSERT(offsetof(Steinberg_Vst_BusInfo, flags) == 272, "BusInfo.flags");
VT_STATIC_ASSERT(sizeof(Steinberg_Vst_RoutingInfo) == 12, "RoutingInfo size");
VT_STATIC_ASSERT(sizeof(Steinberg_Vst_IComponentVtbl) == 14 * sizeof(void*), "IComponent table");

#ifdef __cplusplus
}
#endif

#endif
