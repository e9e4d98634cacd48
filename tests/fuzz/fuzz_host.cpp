/*
 * Loads each plug-in edition once and makes initialized components and controllers from its
 * factory. An Edition works out both class ids while it is built, and edition() keeps it for later
 * callers. Component and Controller then get their object from create() and initialize it with a
 * host context of their own. A failed VT_FUZZ_CHECK aborts the run, so the code after it can rely
 * on what it tested.
 */
#include "fuzz_host.h"

#include <cstring>
#include <memory>

#include "identity_table.h"

namespace vtfuzz {

namespace {
// One entry per edition, written out by hand: raising kEditionCount alone would leave null bundle
// names at the end.
const char* const kBundles[kEditionCount] = {identityEditions[0].bundle, identityEditions[1].bundle};
}  // namespace

Edition::Edition(const char* bundle) : bundle_(bundle), module_(vthost::bundlePath(bundle), true) {
    VT_FUZZ_CHECK(module_.ok(), "%s: %s", bundle, module_.error().c_str());
    Steinberg_IPluginFactory3* factory = module_.factory();
    Steinberg_PClassInfo info;
    VT_FUZZ_CHECK(factory && factory->lpVtbl->getClassInfo(factory, 0, &info) == Steinberg_kResultOk,
                  "%s: no component class", bundle);
    // Must come before the create(false, ...) below, which passes this id to the factory.
    std::memcpy(componentCid_, info.cid, sizeof componentCid_);
    // The controller's class as a host finds it: from the component.
    auto* component = static_cast<Steinberg_Vst_IComponent*>(create(false, Steinberg_Vst_IComponent_iid));
    VT_FUZZ_CHECK(component != nullptr, "%s: component not created", bundle);
    VT_FUZZ_CHECK(component->lpVtbl->getControllerClassId(component, controllerCid_) == Steinberg_kResultOk,
                  "%s: no controller class id", bundle);
    // This component only served to answer the id query and was never initialized, so it is
    // released without terminate.
    component->lpVtbl->release(component);
}

void* Edition::create(bool controller, const char* iid) const {
    Steinberg_IPluginFactory3* factory = module_.factory();
    void* obj = nullptr;
    const char* cid = controller ? controllerCid_ : componentCid_;
    if (factory->lpVtbl->createInstance(factory, cid, iid, &obj) != Steinberg_kResultOk) return nullptr;
    return obj;
}

const Edition& edition(size_t index) {
    static std::unique_ptr<Edition> editions[kEditionCount];
    std::unique_ptr<Edition>& e = editions[index % kEditionCount];
    // The index wraps, so 3 gives edition 1; a slot is filled on its first request and reused
    // after that.
    if (!e) e = std::make_unique<Edition>(kBundles[index % kEditionCount]);
    return *e;
}


Component::Component(const Edition& edition) {
    component = static_cast<Steinberg_Vst_IComponent*>(edition.create(false, Steinberg_Vst_IComponent_iid));
    VT_FUZZ_CHECK(component != nullptr, "%s: component not created", edition.bundle());
    void* obj = nullptr;
    // A successful query adds a reference of its own, which is why the destructor releases both
    // pointers. On failure obj stays null and the check below stops the run.
    component->lpVtbl->queryInterface(component, Steinberg_Vst_IAudioProcessor_iid, &obj);
    processor = static_cast<Steinberg_Vst_IAudioProcessor*>(obj);
    VT_FUZZ_CHECK(processor != nullptr, "%s: no IAudioProcessor", edition.bundle());
    VT_FUZZ_CHECK(c().initialize(component, context_.asInterface()) == Steinberg_kResultOk,
                  "%s: component initialize", edition.bundle());
}

Component::~Component() {
    // Terminate comes while both references are still held; context_ is destroyed only after this
    // body, so it outlives the call.
    c().terminate(component);
    processor->lpVtbl->release(processor);
    component->lpVtbl->release(component);
}

Controller::Controller(const Edition& edition) {
    controller =
        static_cast<Steinberg_Vst_IEditController*>(edition.create(true, Steinberg_Vst_IEditController_iid));
    VT_FUZZ_CHECK(controller != nullptr, "%s: controller not created", edition.bundle());
    VT_FUZZ_CHECK(ec().initialize(controller, context_.asInterface()) == Steinberg_kResultOk,
                  "%s: controller initialize", edition.bundle());
}

Controller::~Controller() {
    ec().terminate(controller);
    ec().release(controller);
}

}  // namespace vtfuzz

// Both editions are loaded before the first input: the fuzzer counts the
// coverage of the modules loaded by then.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    for (size_t i = 0; i < vtfuzz::kEditionCount; ++i) vtfuzz::edition(i);
    return 0;
}
