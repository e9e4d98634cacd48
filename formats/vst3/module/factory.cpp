// The plug-in factory: one static, stateless object that describes the two
// classes and creates their objects. Its address is the module's FUnknown and
// IPluginFactory, IPluginFactory2 and IPluginFactory3 interface at once.
#include <string.h>

#include "module/instances.h"
#include "metadata.h"
#include "module/export.h"
#include "uid_compare.h"
#include "utf8_text.h"

namespace {

// Writes an 8-bit (UTF-8) text up to and including its zero, cut after the
// last whole character that fits the field; the rest of the field keeps what
// the caller put there.
template <size_t bytes>
void copyText(char (&field)[bytes], const char* text) {
    const size_t length = utf8text::fittingBytes(text, bytes);
    memcpy(field, text, length);
    field[length] = 0;
}

// The UTF-16 tables are copied whole, text and zero fill.
void copyTextTable(Steinberg_char16* field, const dataTextTable& table) {
    memcpy(field, table.units, sizeof table.units);
}

// What the three class-info forms have in common, for index 0 (component) or 1 (controller).
struct classDescription {
    const char* cid;
    const char* category;
    const char* name;
    const dataTextTable* nameW;
    Steinberg_uint32 classFlags;
    const char* subCategories;
};

const classDescription classes[2] = {
    {dataPluginCID, dataCategoryComponent, dataProductName, &dataProductNameW, dataClassFlagsComponent,
     dataSubCategoriesComponent},
    {dataControllerCID, dataCategoryController, dataVST3ControllerName, &dataVST3ControllerNameW,
     dataClassFlagsController, dataSubCategoriesController},
};

// Index 0 is the component, index 1 the controller; any other index is refused.
const classDescription* describeClass(Steinberg_int32 index) {
    return index == 0 || index == 1 ? &classes[index] : nullptr;
}

// The fields all three class-info forms begin with.
template <typename ClassInfo>
void writeClassHead(ClassInfo* info, const classDescription& c) {
    memcpy(info->cid, c.cid, sizeof(Steinberg_TUID));
    info->cardinality = dataCardinality;
    copyText(info->category, c.category);
}

}  // namespace

extern "C" {

static Steinberg_tresult factoryQueryInterface(void* self, const Steinberg_TUID iid, void** obj) {
    if (uidEquals(iid, Steinberg_FUnknown_iid) || uidEquals(iid, Steinberg_IPluginFactory_iid) ||
        uidEquals(iid, Steinberg_IPluginFactory2_iid) || uidEquals(iid, Steinberg_IPluginFactory3_iid)) {
        *obj = self;  // static object: no reference to add
        return Steinberg_kResultOk;
    }
    *obj = nullptr;
    return Steinberg_kNoInterface;
}

static Steinberg_uint32 factoryAddRef(void*) { return 1; }
static Steinberg_uint32 factoryRelease(void*) { return 1; }

static Steinberg_tresult factoryGetFactoryInfo(void*, Steinberg_PFactoryInfo* info) {
    copyText(info->vendor, dataVendor);
    copyText(info->url, dataVendorUrl);
    copyText(info->email, dataVendorEmail);
    info->flags = dataFactoryFlags;
    return Steinberg_kResultOk;
}

static Steinberg_int32 factoryCountClasses(void*) { return 2; }

static Steinberg_tresult factoryGetClassInfo(void*, Steinberg_int32 index, Steinberg_PClassInfo* info) {
    const classDescription* c = describeClass(index);
    if (!c) return Steinberg_kInvalidArgument;
    writeClassHead(info, *c);
    copyText(info->name, c->name);
    return Steinberg_kResultOk;
}

static Steinberg_tresult factoryGetClassInfo2(void*, Steinberg_int32 index, Steinberg_PClassInfo2* info) {
    const classDescription* c = describeClass(index);
    if (!c) return Steinberg_kInvalidArgument;
    writeClassHead(info, *c);
    copyText(info->name, c->name);
    info->classFlags = c->classFlags;
    copyText(info->subCategories, c->subCategories);
    copyText(info->vendor, "");  // only the factory information carries a vendor
    copyText(info->version, dataProductVersion);
    copyText(info->sdkVersion, dataVST3SDKVersion);
    return Steinberg_kResultOk;
}

static Steinberg_tresult factoryGetClassInfoUnicode(void*, Steinberg_int32 index,
                                                    Steinberg_PClassInfoW* info) {
    const classDescription* c = describeClass(index);
    if (!c) return Steinberg_kInvalidArgument;
    writeClassHead(info, *c);
    copyTextTable(info->name, *c->nameW);
    info->classFlags = c->classFlags;
    copyText(info->subCategories, c->subCategories);
    info->vendor[0] = 0;
    copyTextTable(info->version, dataProductVersionW);
    copyTextTable(info->sdkVersion, dataVST3SDKVersionW);
    return Steinberg_kResultOk;
}

static Steinberg_tresult factoryCreateInstance(void*, Steinberg_FIDString cid, Steinberg_FIDString iid,
                                               void** obj) {
    if (uidEquals(cid, dataPluginCID)) {
        if (!uidEquals(iid, Steinberg_FUnknown_iid) && !uidEquals(iid, Steinberg_IPluginBase_iid) &&
            !uidEquals(iid, Steinberg_Vst_IComponent_iid))
            return Steinberg_kNoInterface;
        Steinberg_Vst_IComponent* component = pluginCreate();
        if (!component) return Steinberg_kOutOfMemory;
        *obj = component;
        return Steinberg_kResultOk;
    }
    if (uidEquals(cid, dataControllerCID)) {
        if (!uidEquals(iid, Steinberg_FUnknown_iid) && !uidEquals(iid, Steinberg_IPluginBase_iid) &&
            !uidEquals(iid, Steinberg_Vst_IEditController_iid))
            return Steinberg_kNoInterface;
        Steinberg_Vst_IEditController* controller = controllerCreate();
        if (!controller) return Steinberg_kOutOfMemory;
        *obj = controller;
        return Steinberg_kResultOk;
    }
    *obj = nullptr;
    return Steinberg_kNoInterface;
}

static Steinberg_tresult factorySetHostContext(void*, Steinberg_FUnknown*) {
    return Steinberg_kNotImplemented;
}

static const Steinberg_IPluginFactory3Vtbl factoryVtbl = {
    factoryQueryInterface,      factoryAddRef,         factoryRelease,        factoryGetFactoryInfo,
    factoryCountClasses,        factoryGetClassInfo,   factoryCreateInstance, factoryGetClassInfo2,
    factoryGetClassInfoUnicode, factorySetHostContext,
};

static Steinberg_IPluginFactory3 factory = {&factoryVtbl};

VT_EXPORT Steinberg_IPluginFactory* GetPluginFactory(void) { return &factory; }

}  // extern "C"
