// The VST3 bundle as a host scans and opens it: the factory and its
// classes, then per audio component its controller, buses, latency and
// tail at a rate, the saved state of a fresh instance, and the controller's
// parameters after it took that state over.
#include <cstring>
#include <vector>

#include "host_context.h"
#include "memory_stream.h"
#include "module_loader.h"
#include "plugin_report.h"
#include "report_text.h"
#include "state_report.h"
#include "uids.h"
#include "utf8_from_utf16.h"
#include "vst3.h"

namespace vtinfo {

namespace {

const char kAudioModuleClass[] = "Audio Module Class";

// N comes from the array itself, so the bound always fits the field, and the element type picks
// the overload: 8-bit texts pass as they are, 16-bit ones are converted to UTF-8.
template <size_t N>
std::string text(const Steinberg_char8 (&field)[N]) {
    return fieldText(field, N);
}
template <size_t N>
std::string text(const Steinberg_char16 (&field)[N]) {
    return utf8FromUtf16(field, N);
}

// Another interface of an object, or null.
template <class Wanted, class Object>
Wanted* query(Object* object, const Steinberg_TUID iid) {
    // A successful queryInterface adds a reference, so the caller owes a release for each pointer
    // that is not null. iid must name an interface whose function table begins with that of
    // Wanted, because the pointer is only cast.
    void* obj = nullptr;
    if (object->lpVtbl->queryInterface(object, iid, &obj) != Steinberg_kResultOk) return nullptr;
    return static_cast<Wanted*>(obj);
}

// Takes null, so that the result of query can be handed over without a test.
template <class Object>
void release(Object* object) {
    if (object) object->lpVtbl->release(object);
}

// A class id as hosts and moduleinfo.json write it: 32 hexadecimal digits
// of the four words. Windows stores the first three fields of the COM GUID
// layout as little-endian numbers, so their bytes are turned back first.
std::string uidText(const char* uid) {
#if VT_PLATFORM_WINDOWS
    // The first field has four bytes, the next two have two each, and the last eight stay in
    // place. Bytes 78 56 34 12 at the start are written as 12 34 56 78.
    static const int order[16] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
    char written[16];
    for (int i = 0; i < 16; ++i) written[i] = uid[order[i]];
    return vthost::uidHex(written);
#else
    return vthost::uidHex(uid);
#endif
}

// kManyInstances is the largest 32-bit integer and would print as 2147483647, so it gets a word;
// another count prints as its number.
std::string cardinality(Steinberg_int32 value) {
    return value == Steinberg_PClassInfo_ClassCardinality_kManyInstances ? "many" : std::to_string(value);
}

void reportFactory(std::ostream& out, Steinberg_IPluginFactory3* factory) {
    Steinberg_PFactoryInfo info{};
    // A factory without info still gets its line, and the caller goes on to list the classes.
    if (factory->lpVtbl->getFactoryInfo(factory, &info) != Steinberg_kResultOk) {
        out << "factory info=none\n";
        return;
    }
    out << "factory vendor=" << inQuotes(text(info.vendor)) << " url=" << inQuotes(text(info.url))
        << " email=" << inQuotes(text(info.email)) << " flags="
        << flagsText(uint32_t(info.flags),
                     {{Steinberg_PFactoryInfo_FactoryFlags_kClassesDiscardable, "discardable"},
                      {Steinberg_PFactoryInfo_FactoryFlags_kLicenseCheck, "license-check"},
                      {Steinberg_PFactoryInfo_FactoryFlags_kComponentNonDiscardable, "non-discardable"},
                      {Steinberg_PFactoryInfo_FactoryFlags_kUnicode, "unicode"}})
        << "\n";
}

// One class line, from the richest record the factory offers: the Unicode
// one (IPluginFactory3), the extended one (IPluginFactory2) or the first.
void reportClass(std::ostream& out, Steinberg_IPluginFactory3* factory, Steinberg_int32 index, bool second,
                 bool third, Steinberg_PClassInfo& basic) {
    // These three fields come from the basic record whichever richer one follows, so the start of
    // a class line does not depend on the factory's version.
    out << "class index=" << index << " cid=" << uidText(basic.cid)
        << " category=" << inQuotes(text(basic.category))
        << " cardinality=" << cardinality(basic.cardinality);
    Steinberg_PClassInfoW wide{};
    Steinberg_PClassInfo2 extended{};
    // third and second are tested before the calls, because an older factory has no such entries
    // in its function table. A call that fails drops to the next poorer record, down to the bare
    // name.
    if (third && factory->lpVtbl->getClassInfoUnicode(factory, index, &wide) == Steinberg_kResultOk) {
        out << " name=" << inQuotes(text(wide.name)) << " flags="
            << flagsText(wide.classFlags, {{Steinberg_Vst_ComponentFlags_kDistributable, "distributable"}})
            << " subcategories=" << inQuotes(text(wide.subCategories))
            << " vendor=" << inQuotes(text(wide.vendor)) << " version=" << inQuotes(text(wide.version))
            << " sdk=" << inQuotes(text(wide.sdkVersion));
    } else if (second && factory->lpVtbl->getClassInfo2(factory, index, &extended) == Steinberg_kResultOk) {
        out << " name=" << inQuotes(text(extended.name)) << " flags="
            << flagsText(extended.classFlags,
                         {{Steinberg_Vst_ComponentFlags_kDistributable, "distributable"}})
            << " subcategories=" << inQuotes(text(extended.subCategories))
            << " vendor=" << inQuotes(text(extended.vendor))
            << " version=" << inQuotes(text(extended.version))
            << " sdk=" << inQuotes(text(extended.sdkVersion));
    } else {
        out << " name=" << inQuotes(text(basic.name));
    }
    out << "\n";
}

// Writes four "buses" lines, audio in and out, then event in and out, each followed by its buses.
// A count of 0 is still printed, so a missing direction shows.
void reportBuses(std::ostream& out, Steinberg_Vst_IComponent* component) {
    for (const Steinberg_Vst_MediaType media :
         {Steinberg_Vst_MediaTypes_kAudio, Steinberg_Vst_MediaTypes_kEvent}) {
        for (const Steinberg_Vst_BusDirection direction :
             {Steinberg_Vst_BusDirections_kInput, Steinberg_Vst_BusDirections_kOutput}) {
            const char* mediaName = media == Steinberg_Vst_MediaTypes_kAudio ? "audio" : "event";
            const char* directionName = direction == Steinberg_Vst_BusDirections_kInput ? "in" : "out";
            const Steinberg_int32 count = component->lpVtbl->getBusCount(component, media, direction);
            out << "  buses media=" << mediaName << " direction=" << directionName << " count=" << count
                << "\n";
            for (Steinberg_int32 i = 0; i < count; ++i) {
                Steinberg_Vst_BusInfo bus{};
                if (component->lpVtbl->getBusInfo(component, media, direction, i, &bus) !=
                    Steinberg_kResultOk) {
                    // A bus that gives no info keeps its index in the report, and the ones after
                    // it are still read.
                    out << "  bus index=" << i << " info=none\n";
                    continue;
                }
                out << "  bus media=" << mediaName << " direction=" << directionName << " index=" << i
                    << " name=" << inQuotes(text(bus.name)) << " channels=" << bus.channelCount
                    << " type=" << (bus.busType == Steinberg_Vst_BusTypes_kMain ? "main" : "aux") << " flags="
                    << flagsText(bus.flags,
                                 {{Steinberg_Vst_BusInfo_BusFlags_kDefaultActive, "default-active"}})
                    << "\n";
            }
        }
    }
}

// Latency and tail as a host reads them: after setupProcessing, active.
void reportTiming(std::ostream& out, Steinberg_Vst_IComponent* component,
                  Steinberg_Vst_IAudioProcessor* processor, const ReportOptions& options) {
    if (!processor) {
        out << "  processor none\n";
        return;
    }
    Steinberg_Vst_ProcessSetup setup{Steinberg_Vst_ProcessModes_kRealtime,
                                     Steinberg_Vst_SymbolicSampleSizes_kSample32, options.maxBlock,
                                     options.sampleRate};
    // The component is activated only if the processor took the setup. Latency and tail are read
    // in either case; active=no tells the reader that they come from an inactive component.
    const bool active = processor->lpVtbl->setupProcessing(processor, &setup) == Steinberg_kResultOk &&
                        component->lpVtbl->setActive(component, 1) == Steinberg_kResultOk;
    out << "  latency samples=" << processor->lpVtbl->getLatencySamples(processor) << "\n";
    out << "  tail samples=" << processor->lpVtbl->getTailSamples(processor)
        << " rate=" << number(options.sampleRate) << " active=" << (active ? "yes" : "no") << "\n";
    // Undoes the activation made above and nothing else, so the component is inactive again before
    // its state is saved and before it is terminated.
    if (active) component->lpVtbl->setActive(component, 0);
}

// Prints each parameter with its value lines and returns the ids with their titles, by which
// reportState names the entries of the record. A parameter whose info cannot be read is missing
// from that list, so an entry with its id shows name=none.
std::vector<NamedId> reportParameters(std::ostream& out, Steinberg_Vst_IEditController* controller) {
    const auto& c = *controller->lpVtbl;
    const Steinberg_int32 count = c.getParameterCount(controller);
    out << "  parameters count=" << count << "\n";
    std::vector<NamedId> names;
    for (Steinberg_int32 i = 0; i < count; ++i) {
        Steinberg_Vst_ParameterInfo info{};
        if (c.getParameterInfo(controller, i, &info) != Steinberg_kResultOk) {
            out << "  parameter index=" << i << " info=none\n";
            continue;
        }
        const Steinberg_Vst_ParamID id = info.id;
        names.push_back({id, text(info.title)});
        out << "  parameter index=" << i << " id=" << hex32(id) << " name=" << inQuotes(text(info.title))
            << " short=" << inQuotes(text(info.shortTitle)) << " unit=" << inQuotes(text(info.units))
            << " min=" << number(c.normalizedParamToPlain(controller, id, 0))
            << " max=" << number(c.normalizedParamToPlain(controller, id, 1))
            << " default=" << number(c.normalizedParamToPlain(controller, id, info.defaultNormalizedValue))
            << " default-normalized=" << number(info.defaultNormalizedValue) << " steps=" << info.stepCount
            << " flags="
            << flagsText(uint32_t(info.flags),
                         {{Steinberg_Vst_ParameterInfo_ParameterFlags_kCanAutomate, "automate"},
                          {Steinberg_Vst_ParameterInfo_ParameterFlags_kIsReadOnly, "read-only"},
                          {Steinberg_Vst_ParameterInfo_ParameterFlags_kIsWrapAround, "wrap-around"},
                          {Steinberg_Vst_ParameterInfo_ParameterFlags_kIsList, "list"},
                          {Steinberg_Vst_ParameterInfo_ParameterFlags_kIsHidden, "hidden"},
                          {Steinberg_Vst_ParameterInfo_ParameterFlags_kIsProgramChange, "program-change"},
                          {Steinberg_Vst_ParameterInfo_ParameterFlags_kIsBypass, "bypass"}})
            << " unit-id=" << info.unitId << "\n";
        for (const double normalized : kValuePoints) {
            Steinberg_Vst_String128 shown{};
            // The points are normalized values already, so at and normalized show the same number
            // here.
            out << "    value at=" << number(normalized) << " normalized=" << number(normalized)
                << " plain=" << number(c.normalizedParamToPlain(controller, id, normalized));
            // Without a text there is nothing to convert back, so the line ends here and has no
            // back field.
            if (c.getParamStringByValue(controller, id, normalized, shown) != Steinberg_kResultOk) {
                out << " text=none\n";
                continue;
            }
            out << " text=" << inQuotes(text(shown));
            // Outside 0..1, so a controller that reports success without writing a value shows as
            // back-normalized=-1.
            Steinberg_Vst_ParamValue back = -1;
            if (c.getParamValueByString(controller, id, shown, &back) != Steinberg_kResultOk) {
                out << " back=none\n";
                continue;
            }
            // The text went back exactly as the controller wrote it, in UTF-16. Comparing back
            // with plain shows what the text lost: if 378.75 is shown as 378.74, back is 378.74.
            out << " back=" << number(c.normalizedParamToPlain(controller, id, back))
                << " back-normalized=" << number(back) << "\n";
        }
    }
    return names;
}

// The controller of a component: the component itself when it is both, or
// a new instance of the class it names, initialised for the host.
Steinberg_Vst_IEditController* openController(std::ostream& out, Steinberg_IPluginFactory3* factory,
                                              Steinberg_Vst_IComponent* component,
                                              Steinberg_FUnknown* context, bool& separate) {
    // Set before the first return, so it becomes true only for a new controller that was
    // initialised. The caller must release any controller it gets, but terminate it only when
    // separate is true.
    separate = false;
    // This is the component under another interface. It was initialised as the component, so it is
    // not initialised a second time.
    if (auto* same = query<Steinberg_Vst_IEditController>(component, Steinberg_Vst_IEditController_iid)) {
        out << "  controller single-component=yes\n";
        return same;
    }
    Steinberg_TUID cid{};
    if (component->lpVtbl->getControllerClassId(component, cid) != Steinberg_kResultOk) {
        out << "  controller none\n";
        return nullptr;
    }
    // The line stays open here; created=no, initialized=no or the bare line end below completes
    // it.
    out << "  controller cid=" << uidText(cid);
    void* obj = nullptr;
    if (factory->lpVtbl->createInstance(factory, cid, Steinberg_Vst_IEditController_iid, &obj) !=
            Steinberg_kResultOk ||
        !obj) {
        out << " created=no\n";
        return nullptr;
    }
    auto* controller = static_cast<Steinberg_Vst_IEditController*>(obj);
    if (controller->lpVtbl->initialize(controller, context) != Steinberg_kResultOk) {
        out << " initialized=no\n";
        // Initialisation failed, so the object is released without terminate.
        release(controller);
        return nullptr;
    }
    out << "\n";
    separate = true;
    return controller;
}

// Takes one component through its life: create, initialise, read buses and timing, save the state,
// open the controller, then tear down. A step that fails before initialisation is complete prints
// its reason and returns; later failures show in their own lines and the rest is still reported.
void reportComponent(std::ostream& out, Steinberg_IPluginFactory3* factory, const Steinberg_PClassInfo& info,
                     const ReportOptions& options) {
    out << "component cid=" << uidText(info.cid) << " name=" << inQuotes(text(info.name)) << "\n";
    void* obj = nullptr;
    if (factory->lpVtbl->createInstance(factory, info.cid, Steinberg_Vst_IComponent_iid, &obj) !=
            Steinberg_kResultOk ||
        !obj) {
        out << "  created=no\n";
        return;
    }
    auto* component = static_cast<Steinberg_Vst_IComponent*>(obj);
    // Handed to the component and to a separate controller, which may keep the pointer. Both are
    // released before the function ends, while the context still exists.
    vthost::DummyContext context;
    if (component->lpVtbl->initialize(component, context.asInterface()) != Steinberg_kResultOk) {
        out << "  initialized=no\n";
        release(component);
        return;
    }
    // May be null: reportTiming then prints "processor none", and release accepts it.
    auto* processor = query<Steinberg_Vst_IAudioProcessor>(component, Steinberg_Vst_IAudioProcessor_iid);
    reportBuses(out, component);
    reportTiming(out, component, processor, options);

    vthost::MemoryStream saved;
    // Saved before a controller exists, so the bytes are those of the fresh instance. They are
    // printed only after the parameters, because the names for the entries come from there.
    const bool stateOk = component->lpVtbl->getState(component, saved.ibstream()) == Steinberg_kResultOk;

    bool separate = false;
    Steinberg_Vst_IEditController* controller =
        openController(out, factory, component, context.asInterface(), separate);
    std::vector<NamedId> names;
    if (controller) {
        if (stateOk) {
            // The controller reads from a stream of its own; the one getState wrote through keeps
            // the bytes for reportState below.
            vthost::MemoryStream handed(saved.bytes);
            // Must come before reportParameters, so that the values are read from a controller
            // that was offered the component's state. The result is not looked at: the parameters
            // are listed either way.
            controller->lpVtbl->setComponentState(controller, handed.ibstream());
        }
        names = reportParameters(out, controller);
        // A controller that is the component itself must not be terminated here, since the
        // component is terminated below and would otherwise get the call twice.
        if (separate) controller->lpVtbl->terminate(controller);
        release(controller);
    }
    if (stateOk)
        reportState(out, "  ", saved.bytes, names);
    else
        out << "  state saved=no\n";
    // The processor is another reference to the component and is given back first; the component
    // is then terminated before its own last release here.
    release(processor);
    component->lpVtbl->terminate(component);
    release(component);
}

}  // namespace

// Returns 1 when the module does not load or gives no factory, otherwise 0. A component that
// cannot be created does not change the result; it shows as created=no in the report.
int reportVst3(std::ostream& out, const std::string& bundle, const ReportOptions& options) {
    // Declared first, so that it outlives the module, which may keep it.
    vthost::DummyContext context;
    vthost::LoadedModule module(bundle);
    out << "format vst3\n";
    if (!module.ok()) {
        out << "error " << inQuotes(module.error()) << "\n";
        return 1;
    }
    out << "module file=" << inQuotes(module.moduleFile()) << "\n";
    Steinberg_IPluginFactory3* factory = module.factory();
    if (!factory) {
        out << "error " << inQuotes("GetPluginFactory gave no factory") << "\n";
        return 1;
    }
    // These two tell which newer calls the factory supports. The calls themselves go through
    // factory, and both references are held until the components are done.
    auto* second = query<Steinberg_FUnknown>(factory, Steinberg_IPluginFactory2_iid);
    auto* third = query<Steinberg_FUnknown>(factory, Steinberg_IPluginFactory3_iid);
    // setHostContext exists from IPluginFactory3 on, and the context is given before the first
    // class is asked for or created.
    if (third) factory->lpVtbl->setHostContext(factory, context.asInterface());
    reportFactory(out, factory);
    const Steinberg_int32 count = factory->lpVtbl->countClasses(factory);
    // Collected first, so that the class lines stand together ahead of the longer component
    // blocks.
    std::vector<Steinberg_PClassInfo> components;
    for (Steinberg_int32 i = 0; i < count; ++i) {
        Steinberg_PClassInfo info{};
        if (factory->lpVtbl->getClassInfo(factory, i, &info) != Steinberg_kResultOk) {
            out << "class index=" << i << " info=none\n";
            continue;
        }
        reportClass(out, factory, i, second != nullptr, third != nullptr, info);
        // Only classes of this exact category are opened as components; others, such as separate
        // controllers, get just their class line.
        if (text(info.category) == kAudioModuleClass) components.push_back(info);
    }
    for (const Steinberg_PClassInfo& info : components) reportComponent(out, factory, info, options);
    release(second);
    release(third);
    // release runs code inside the module, so it has to come before module is destroyed at the
    // return.
    factory->lpVtbl->release(factory);
    return 0;
}

}  // namespace vtinfo
