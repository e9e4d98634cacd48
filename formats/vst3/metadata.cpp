#include <stddef.h>

#include "metadata.h"
#include "plugin_channels.h"

#include "edition.h"
#include "product.h"
#include "vst3_class_ids.h"

// A namespace-scope const is private to its source file in C++ unless declared extern first; the
// declarations in metadata.h give these definitions external linkage.
const Steinberg_TUID dataPluginCID = VT_EDITION_PLUGIN_CID;
const Steinberg_TUID dataControllerCID = VT_EDITION_CONTROLLER_CID;

const char dataVendor[] = VT_PRODUCT_VENDOR;
const char dataVendorUrl[] = VT_PRODUCT_URL;
const char dataVendorEmail[] = VT_PRODUCT_EMAIL;
const Steinberg_int32 dataFactoryFlags = Steinberg_PFactoryInfo_FactoryFlags_kUnicode;

#define VT_CONTROLLER_NAME VT_EDITION_PRODUCT_NAME " Controller"
#define VT_SDK_VERSION "VST 3.7.13"

const char dataProductName[] = VT_EDITION_PRODUCT_NAME;
const char dataVST3ControllerName[] = VT_CONTROLLER_NAME;
const char dataProductVersion[] = VT_PRODUCT_VERSION;
// The 8-bit form carries the word twice; hosts have long seen it this way.
const char dataVST3SDKVersion[] = "VST " VT_SDK_VERSION " | Cairn";
const char dataCategoryComponent[] = "Audio Module Class";
const char dataCategoryController[] = "Component Controller Class";
const char dataSubCategoriesComponent[] = VT_VST3_SUBCATEGORIES;
const char dataSubCategoriesController[] = "";
const Steinberg_int32 dataCardinality = Steinberg_PClassInfo_ClassCardinality_kManyInstances;
const Steinberg_uint32 dataClassFlagsComponent = Steinberg_Vst_ComponentFlags_kDistributable;
const Steinberg_uint32 dataClassFlagsController = 0;

// The UTF-16 tables of the UTF-8 texts, converted by the compiler.
const dataTextTable dataProductNameW = VT_EDITION_PRODUCT_NAME;
const dataTextTable dataVST3ControllerNameW = VT_CONTROLLER_NAME;
const dataTextTable dataProductVersionW = VT_PRODUCT_VERSION;
const dataTextTable dataVST3SDKVersionW = VT_SDK_VERSION;

const Steinberg_Vst_BusInfo busInfoAudioInput = {
    Steinberg_Vst_MediaTypes_kAudio, Steinberg_Vst_BusDirections_kInput, pluginChannels, u"Input",
    Steinberg_Vst_BusTypes_kMain,    Steinberg_Vst_BusInfo_BusFlags_kDefaultActive};
const Steinberg_Vst_BusInfo busInfoAudioOutput = {
    Steinberg_Vst_MediaTypes_kAudio, Steinberg_Vst_BusDirections_kOutput, pluginChannels, u"Output",
    Steinberg_Vst_BusTypes_kMain,    Steinberg_Vst_BusInfo_BusFlags_kDefaultActive};
const Steinberg_Vst_SpeakerArrangement busArrangement =
    pluginChannels == 2 ? Steinberg_Vst_SpeakerArr_kStereo : Steinberg_Vst_SpeakerArr_kMono;

namespace {

// A function cannot return a bare array, so the rows travel inside a struct.
struct parameterInfoTable {
    Steinberg_Vst_ParameterInfo rows[dataParameterCount];
};

// What hosts may do with a row and how they show it: every row the host
// writes is automatable; a meter is read-only; a list of labels is a list;
// the bypass switch and the hidden rows say so.
constexpr Steinberg_int32 parameterInfoFlags(const parameterDef& p) {
    Steinberg_int32 flags = parameterIsWritable(p) ? Steinberg_Vst_ParameterInfo_ParameterFlags_kCanAutomate
                                                   : Steinberg_Vst_ParameterInfo_ParameterFlags_kIsReadOnly;
    if (p.type == parameterType::enumeration) flags |= Steinberg_Vst_ParameterInfo_ParameterFlags_kIsList;
    if (p.flags & parameterIsBypass) flags |= Steinberg_Vst_ParameterInfo_ParameterFlags_kIsBypass;
    if (p.flags & parameterIsHidden) flags |= Steinberg_Vst_ParameterInfo_ParameterFlags_kIsHidden;
    return flags;
}

// Each row's title also its short title; its steps those of the table.
constexpr parameterInfoTable makeParameterInfo() {
    parameterInfoTable table{};
    for (int i = 0; i < dataParameterCount; ++i) {
        const parameterDef& p = dataParameters[i];
        Steinberg_Vst_ParameterInfo& info = table.rows[i];
        info.id = p.id;
        utf16text::toUtf16(info.title, p.name);
        utf16text::toUtf16(info.shortTitle, p.name);
        utf16text::toUtf16(info.units, p.unit);
        info.stepCount = parameterStepCount(p);
        info.defaultNormalizedValue = parameterNormalizedFromPlain(p, p.defaultValue);
        info.unitId = 0;
        info.flags = parameterInfoFlags(p);
    }
    return table;
}

// Constant-initialised where the rows allow it (every linear row); a log
// row's default goes through log(), which not every compiler evaluates at
// compile time, and is then worked out as the module loads.
const parameterInfoTable parameterInfoRows = makeParameterInfo();

}  // namespace

const Steinberg_Vst_ParameterInfo* const parameterInfo = parameterInfoRows.rows;
