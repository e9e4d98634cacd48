/* The plug-in factory: factory and class descriptions, IPluginFactory3. */
#ifndef VT_VST3_FACTORY_H
#define VT_VST3_FACTORY_H

#include "vst3_base.h"

#ifdef __cplusplus
extern "C" {
#endif

/* These declarations give the C layout of the plug-in's entry object, through which a host finds
   out what a module contains and creates objects from it. The host reads the factory description,
   asks for the number of classes, fetches a description for each index, and passes a class
   identifier from there to createInstance. Three generations of class description coexist, each
   with its own getter in one shared function table. The records are filled in memory supplied by
   the caller, so their sizes and offsets must match on both sides. */
typedef struct Steinberg_PFactoryInfo {
    Steinberg_char8 vendor[64];
    Steinberg_char8 url[256];
    Steinberg_char8 email[128];
    Steinberg_int32 flags; /* kUnicode and friends */
} Steinberg_PFactoryInfo;

/* The oldest class description. Its four fields open the 8-bit extended record at the same
   offsets, while the UTF-16 record differs from name onwards. */
typedef struct Steinberg_PClassInfo {
    /* The 16 raw bytes that identify the class, not text; a zero byte inside does not end it. */
    Steinberg_TUID cid;
    Steinberg_int32 cardinality;
    Steinberg_char8 category[32];
    Steinberg_char8 name[64];
} Steinberg_PClassInfo;

typedef struct Steinberg_PClassInfo2 {
    Steinberg_TUID cid;
    Steinberg_int32 cardinality;
    Steinberg_char8 category[32];
    Steinberg_char8 name[64];
    /* Follows name at 52 + 64 = 116, exactly where the short record ends. */
    Steinberg_uint32 classFlags;
    /* One text holding the subcategories, separated by a vertical bar, as in Fx|Dynamics. */
    Steinberg_char8 subCategories[128];
    Steinberg_char8 vendor[64];
    Steinberg_char8 version[64];
    Steinberg_char8 sdkVersion[64];
} Steinberg_PClassInfo2;

/* Only name, vendor, version and sdkVersion are UTF-16 here; category and subCategories stay
   8-bit, so a single copy routine cannot fill all the texts. */
typedef struct Steinberg_PClassInfoW {
    Steinberg_TUID cid;
    Steinberg_int32 cardinality;
    Steinberg_char8 category[32];
    /* 64 counts code units, so this takes 128 bytes and moves classFlags from 116 to 180. */
    Steinberg_char16 name[64];
    Steinberg_uint32 classFlags;
    Steinberg_char8 subCategories[128];
    Steinberg_char16 vendor[64];
    Steinberg_char16 version[64];
    Steinberg_char16 sdkVersion[64];
} Steinberg_PClassInfoW;

typedef struct Steinberg_IPluginFactory3Vtbl {
    /* New slots may only go at the end: a host that knows just the first factory version calls the
       early slots by position. */
    STEINBERG_FUNKNOWN_METHODS
    /* Fills the factory description. [main thread] */
    Steinberg_tresult (*getFactoryInfo)(void* thisInterface, Steinberg_PFactoryInfo* info);
    /* Number of classes the factory describes. */
    Steinberg_int32 (*countClasses)(void* thisInterface);
    /* Fills the 8-bit description of class index; kInvalidArgument for a bad index. */
    Steinberg_tresult (*getClassInfo)(void* thisInterface, Steinberg_int32 index,
                                      Steinberg_PClassInfo* info);
    /* Creates an object of class cid and hands out its interface iid in *obj; the caller
     * owns the one reference. [any thread] */
    Steinberg_tresult (*createInstance)(void* thisInterface, Steinberg_FIDString cid,
                                        Steinberg_FIDString iid, void** obj);
    /* IPluginFactory2: the extended 8-bit description. */
    Steinberg_tresult (*getClassInfo2)(void* thisInterface, Steinberg_int32 index,
                                       Steinberg_PClassInfo2* info);
    /* IPluginFactory3: the description with UTF-16 texts. */
    Steinberg_tresult (*getClassInfoUnicode)(void* thisInterface, Steinberg_int32 index,
                                             Steinberg_PClassInfoW* info);
    /* IPluginFactory3: hands the factory a host context. */
    Steinberg_tresult (*setHostContext)(void* thisInterface, Steinberg_FUnknown* context);
} Steinberg_IPluginFactory3Vtbl;

/* One record serves all three factory versions: their tables share a prefix. */
typedef struct Steinberg_IPluginFactory3 {
    const struct Steinberg_IPluginFactory3Vtbl* lpVtbl;
} Steinberg_IPluginFactory3;
/* Both older names are aliases of the same type, so pointers convert without a cast and one object
   can answer to all three identifiers. */
typedef Steinberg_IPluginFactory3 Steinberg_IPluginFactory;
typedef Steinberg_IPluginFactory3 Steinberg_IPluginFactory2;

/* Three identifiers stay necessary although the record is shared, because a host asks for each
   version by its own one. */
static const Steinberg_TUID Steinberg_IPluginFactory_iid =
    STEINBERG_UID(0x7A4D811C, 0x52114A1F, 0xAED9D2EE, 0x0B43BF9F);
static const Steinberg_TUID Steinberg_IPluginFactory2_iid =
    STEINBERG_UID(0x0007B650, 0xF24B4C0B, 0xA464EDB9, 0xF00B2ABB);
static const Steinberg_TUID Steinberg_IPluginFactory3_iid =
    STEINBERG_UID(0x4555A2AB, 0xC1234E57, 0x9B122910, 0x36878931);

/* 64 + 256 + 128 + 4 = 452; flags at 448 is already 4-aligned, so there is no padding. */
VT_STATIC_ASSERT(sizeof(Steinberg_PFactoryInfo) == 452, "PFactoryInfo size");
VT_STATIC_ASSERT(offsetof(Steinberg_PFactoryInfo, url) == 64, "PFactoryInfo.url");
VT_STATIC_ASSERT(offsetof(Steinberg_PFactoryInfo, email) == 320, "PFactoryInfo.email");
VT_STATIC_ASSERT(offsetof(Steinberg_PFactoryInfo, flags) == 448, "PFactoryInfo.flags");

VT_STATIC_ASSERT(sizeof(Steinberg_PClassInfo) == 116, "PClassInfo size");
VT_STATIC_ASSERT(offsetof(Steinberg_PClassInfo, cardinality) == 16, "PClassInfo.cardinality");
VT_STATIC_ASSERT(offsetof(Steinberg_PClassInfo, category) == 20, "PClassInfo.category");
VT_STATIC_ASSERT(offsetof(Steinberg_PClassInfo, name) == 52, "PClassInfo.name");

VT_STATIC_ASSERT(sizeof(Steinberg_PClassInfo2) == 440, "PClassInfo2 size");
VT_STATIC_ASSERT(offsetof(Steinberg_PClassInfo2, name) == 52, "PClassInfo2.name");
VT_STATIC_ASSERT(offsetof(Steinberg_PClassInfo2, classFlags) == 116, "PClassInfo2.classFlags");
VT_STATIC_ASSERT(offsetof(Steinberg_PClassInfo2, subCategories) == 120, "PClassInfo2.subCategories");
VT_STATIC_ASSERT(offsetof(Steinberg_PClassInfo2, vendor) == 248, "PClassInfo2.vendor");
VT_STATIC_ASSERT(offsetof(Steinberg_PClassInfo2, version) == 312, "PClassInfo2.version");
VT_STATIC_ASSERT(offsetof(Steinberg_PClassInfo2, sdkVersion) == 376, "PClassInfo2.sdkVersion");

/* Four texts of 64 units each gain 64 bytes over the 8-bit record: 440 + 4 * 64 = 696. */
VT_STATIC_ASSERT(sizeof(Steinberg_PClassInfoW) == 696, "PClassInfoW size");
VT_STATIC_ASSERT(offsetof(Steinberg_PClassInfoW, name) == 52, "PClassInfoW.name");
VT_STATIC_ASSERT(offsetof(Steinberg_PClassInfoW, classFlags) == 180, "PClassInfoW.classFlags");
VT_STATIC_ASSERT(offsetof(Steinberg_PClassInfoW, subCategories) == 184, "PClassInfoW.subCategories");
VT_STATIC_ASSERT(offsetof(Steinberg_PClassInfoW, vendor) == 312, "PClassInfoW.vendor");
VT_STATIC_ASSERT(offsetof(Steinberg_PClassInfoW, version) == 440, "PClassInfoW.version");
VT_STATIC_ASSERT(offsetof(Steinberg_PClassInfoW, sdkVersion) == 568, "PClassInfoW.sdkVersion");

/* 3 FUnknown slots, 4 from the first version, 1 from the second and 2 from the third make 10. */
VT_STATIC_ASSERT(sizeof(Steinberg_IPluginFactory3Vtbl) == 10 * sizeof(void*), "IPluginFactory3 table");

#ifdef __cplusplus
}
#endif

#endif
