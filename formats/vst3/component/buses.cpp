// The component's fixed bus set: one audio input and one audio output of
// the plug-in's channels (mono or stereo, plugin_channels.h), no event buses. Activation flags are stored here and read by the
// next setActive(true).
#include <string.h>

#include "component/component.h"

namespace {

// The record of an existing audio bus, or null for any other selection.
const Steinberg_Vst_BusInfo* selectBus(Steinberg_Vst_MediaType type, Steinberg_Vst_BusDirection dir,
                                       Steinberg_int32 index) {
    if (type != Steinberg_Vst_MediaTypes_kAudio || index != 0) return nullptr;
    if (dir == Steinberg_Vst_BusDirections_kOutput) return &busInfoAudioOutput;
    if (dir == Steinberg_Vst_BusDirections_kInput) return &busInfoAudioInput;
    return nullptr;
}

}  // namespace

extern "C" {

Steinberg_int32 pluginGetBusCount(void*, Steinberg_Vst_MediaType type, Steinberg_Vst_BusDirection dir) {
    return selectBus(type, dir, 0) ? 1 : 0;
}

Steinberg_tresult pluginGetBusInfo(void*, Steinberg_Vst_MediaType type, Steinberg_Vst_BusDirection dir,
                                   Steinberg_int32 index, Steinberg_Vst_BusInfo* bus) {
    const Steinberg_Vst_BusInfo* record = selectBus(type, dir, index);
    if (!record || !bus) return Steinberg_kInvalidArgument;
    memcpy(bus, record, sizeof(*bus));
    return Steinberg_kResultOk;
}

Steinberg_tresult pluginGetRoutingInfo(void*, Steinberg_Vst_RoutingInfo*, Steinberg_Vst_RoutingInfo*) {
    return Steinberg_kNotImplemented;
}

Steinberg_tresult pluginActivateBus(void* self, Steinberg_Vst_MediaType type, Steinberg_Vst_BusDirection dir,
                                    Steinberg_int32 index, Steinberg_TBool state) {
    pluginInstance* instance = pluginFromIComponent(self);
    const Steinberg_Vst_BusInfo* record = selectBus(type, dir, index);
    if (record == &busInfoAudioInput) {
        instance->inputBusActive = state;
    } else if (record == &busInfoAudioOutput) {
        instance->outputBusActive = state;
    } else {
        return Steinberg_kInvalidArgument;
    }
    return Steinberg_kResultOk;
}

// Only the plug-in's own arrangement on one input and one output is
// accepted (mono in, mono out; or stereo in, stereo out); nothing is
// stored, as nothing else can be agreed.
Steinberg_tresult pluginSetBusArrangements(void*, Steinberg_Vst_SpeakerArrangement* inputs,
                                           Steinberg_int32 numIns, Steinberg_Vst_SpeakerArrangement* outputs,
                                           Steinberg_int32 numOuts) {
    if (numIns < 0 || numOuts < 0) return Steinberg_kInvalidArgument;
    if (numIns != 1 || numOuts != 1) return Steinberg_kResultFalse;
    if (!inputs || !outputs) return Steinberg_kInvalidArgument;
    return inputs[0] == busArrangement && outputs[0] == busArrangement
               ? Steinberg_kResultTrue
               : Steinberg_kResultFalse;
}

Steinberg_tresult pluginGetBusArrangement(void*, Steinberg_Vst_BusDirection dir, Steinberg_int32 index,
                                          Steinberg_Vst_SpeakerArrangement* arr) {
    if (!selectBus(Steinberg_Vst_MediaTypes_kAudio, dir, index) || !arr) return Steinberg_kInvalidArgument;
    *arr = busArrangement;
    return Steinberg_kResultOk;
}

}  // extern "C"
