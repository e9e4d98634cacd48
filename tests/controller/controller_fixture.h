// A loaded edition with one edit controller made by its factory, the way a
// host makes it, and short calls through the controller's function table.
#ifndef VT_TEST_CONTROLLER_FIXTURE_H
#define VT_TEST_CONTROLLER_FIXTURE_H

#include <gtest/gtest.h>

#include <string.h>

#include <memory>

#include "editions.h"
#include "module_loader.h"
#include "table_values.h"
#include "vst3.h"

// The bundles of both editions, by name.
inline const char* const kBundleNames[] = {identityEditions[0].bundle, identityEditions[1].bundle};

// The independently written facts of the edition a bundle holds.
inline const editionFacts& factsOf(const char* bundle) {
    return strcmp(bundle, kEditions[0].bundle) == 0 ? kEditions[0] : kEditions[1];
}

class ControllerTest : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        ASSERT_EQ(strcmp(facts().bundle, GetParam()), 0) << "no facts for " << GetParam();
        module = std::make_unique<vthost::LoadedModule>(vthost::bundlePath(GetParam()), true);
        ASSERT_TRUE(module->ok()) << module->error();
        factory = module->factory();
        ASSERT_NE(factory, nullptr);
        controller = create(controllerCid(facts()), Steinberg_Vst_IEditController_iid);
        ASSERT_NE(controller, nullptr);
    }

    // A test that releases the controller itself sets it to null.
    void TearDown() override {
        if (controller) controller->lpVtbl->release(controller);
    }

    // An object of the class cid by its interface iid, or null when the
    // factory refuses.
    template <typename Interface = Steinberg_Vst_IEditController>
    Interface* create(const uint8_t* cid, const char* iid) {
        void* obj = nullptr;
        if (factory->lpVtbl->createInstance(factory, reinterpret_cast<const char*>(cid), iid, &obj) !=
            Steinberg_kResultOk)
            return nullptr;
        return static_cast<Interface*>(obj);
    }

    const editionFacts& facts() const { return factsOf(GetParam()); }
    const Steinberg_Vst_IEditControllerVtbl& ec() const { return *controller->lpVtbl; }

    // The shared count as addRef and release report it, leaving it as it was.
    Steinberg_uint32 refCount() {
        ec().addRef(controller);
        return ec().release(controller);
    }

    std::unique_ptr<vthost::LoadedModule> module;
    Steinberg_IPluginFactory3* factory = nullptr;
    Steinberg_Vst_IEditController* controller = nullptr;
};

constexpr Steinberg_Vst_ParamID kDelayId = vttable::kDelayId;

#define VT_INSTANTIATE_FOR_EDITIONS(suite)                                       \
    INSTANTIATE_TEST_SUITE_P(Editions, suite, ::testing::ValuesIn(kBundleNames), \
                             [](const auto& info) { return std::string(info.param); })

#endif
