// The constant data by which the module describes itself: class identifiers,
// factory and class texts, bus records, the parameter record and the UTF-16
// text tables. Fixed at build time; the edition's generated edition.h and
// vst3_class_ids.h supply its product name and identifiers, the parameter
// table its parameter records; everything else is the same in both editions.
#ifndef VT_METADATA_H
#define VT_METADATA_H

#include "parameter_table.h"
#include "utf16_text.h"
#include "vst3.h"

extern const Steinberg_TUID dataPluginCID;
extern const Steinberg_TUID dataControllerCID;

extern const char dataVendor[];
extern const char dataVendorUrl[];
extern const char dataVendorEmail[];
extern const Steinberg_int32 dataFactoryFlags;

extern const char dataProductName[];
extern const char dataVST3ControllerName[];
extern const char dataProductVersion[];
extern const char dataVST3SDKVersion[];
extern const char dataCategoryComponent[];
extern const char dataCategoryController[];
extern const char dataSubCategoriesComponent[];
extern const char dataSubCategoriesController[];
extern const Steinberg_int32 dataCardinality;
extern const Steinberg_uint32 dataClassFlagsComponent;
extern const Steinberg_uint32 dataClassFlagsController;

// UTF-16 tables of UTF-8 texts: the text, cut after its last whole
// character that fits with the zero where it is longer, then zeros to all 64
// units, copied whole. The constructor takes the text itself, so that each
// definition reads `name = TEXT;` as the bundle's descriptor writer reads it;
// it runs at compile time.
enum { dataTextTableUnits = 64 };
struct dataTextTable {
    Steinberg_char16 units[dataTextTableUnits];
    constexpr dataTextTable(const char* utf8) : units{} { utf16text::toUtf16(units, utf8); }
};
extern const dataTextTable dataProductNameW;
extern const dataTextTable dataVST3ControllerNameW;
extern const dataTextTable dataProductVersionW;
extern const dataTextTable dataVST3SDKVersionW;

extern const Steinberg_Vst_BusInfo busInfoAudioInput;
extern const Steinberg_Vst_BusInfo busInfoAudioOutput;
// The one arrangement of both buses: kMono or kStereo, as plugin.json's channels.
extern const Steinberg_Vst_SpeakerArrangement busArrangement;

// The parameter table's rows (parameter_table.h) as VST3 hosts read them,
// dataParameterCount records in the table's order.
extern const Steinberg_Vst_ParameterInfo* const parameterInfo;

#endif
