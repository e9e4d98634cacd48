// One audio component of a built module, driven as a host drives it: loaded
// from its bundle, created through the factory, reached through its three
// interfaces. Shared by the component tests of both editions.
#ifndef VT_TEST_COMPONENT_FIXTURE_H
#define VT_TEST_COMPONENT_FIXTURE_H

#include <gtest/gtest.h>
#include <string.h>

#include <memory>
#include <string>
#include <vector>

#include "memory_stream.h"
#include "module_loader.h"
#include "parameter_changes.h"
#include "process_block.h"
#include "table_record.h"
#include "table_values.h"
#include "test_signal.h"
#include "identity_table.h"
#include "vst3.h"

namespace vtcomponent {

constexpr Steinberg_Vst_ParamID kDelayId = vttable::kDelayId;

inline const char* const kBundles[] = {identityEditions[0].bundle, identityEditions[1].bundle};

inline std::string bundleTestName(const ::testing::TestParamInfo<const char*>& info) { return info.param; }

// Loads one edition and creates one component. The test drives it through
// the three interface pointers; the destructor ends and releases it.
class Component {
  public:
    explicit Component(const char* bundle) : module_(vthost::bundlePath(bundle), true) {
        if (!module_.ok()) return;
        Steinberg_IPluginFactory3* factory = module_.factory();
        Steinberg_PClassInfo info;
        if (!factory || factory->lpVtbl->getClassInfo(factory, 0, &info) != Steinberg_kResultOk) return;
        memcpy(cid_, info.cid, sizeof cid_);
        void* obj = nullptr;
        if (factory->lpVtbl->createInstance(factory, cid_, Steinberg_Vst_IComponent_iid, &obj) !=
            Steinberg_kResultOk)
            return;
        component = static_cast<Steinberg_Vst_IComponent*>(obj);
        obj = nullptr;
        component->lpVtbl->queryInterface(component, Steinberg_Vst_IAudioProcessor_iid, &obj);
        processor = static_cast<Steinberg_Vst_IAudioProcessor*>(obj);
        obj = nullptr;
        component->lpVtbl->queryInterface(component, Steinberg_Vst_IProcessContextRequirements_iid, &obj);
        requirements = static_cast<Steinberg_Vst_IProcessContextRequirements*>(obj);
    }
    ~Component() {
        if (!component) return;
        if (terminateAtEnd) component->lpVtbl->terminate(component);
        if (requirements) requirements->lpVtbl->release(requirements);
        if (processor) processor->lpVtbl->release(processor);
        component->lpVtbl->release(component);
    }
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    bool ok() const { return component && processor && requirements; }
    std::string error() const { return module_.ok() ? "component not created" : module_.error(); }

    // The IComponent and IAudioProcessor table of the component.
    const Steinberg_Vst_IComponentVtbl& c() const { return *component->lpVtbl; }
    const Steinberg_Vst_IAudioProcessorVtbl& p() const { return *processor->lpVtbl; }

    Steinberg_tresult initialize() { return c().initialize(component, nullptr); }
    Steinberg_tresult setup(double sampleRate, int32_t maxBlock = 4096) {
        Steinberg_Vst_ProcessSetup s{Steinberg_Vst_ProcessModes_kRealtime,
                                     Steinberg_Vst_SymbolicSampleSizes_kSample32, maxBlock, sampleRate};
        return p().setupProcessing(processor, &s);
    }
    Steinberg_tresult activateBuses(Steinberg_TBool in = 1, Steinberg_TBool out = 1) {
        Steinberg_tresult a = c().activateBus(component, Steinberg_Vst_MediaTypes_kAudio,
                                              Steinberg_Vst_BusDirections_kInput, 0, in);
        Steinberg_tresult b = c().activateBus(component, Steinberg_Vst_MediaTypes_kAudio,
                                              Steinberg_Vst_BusDirections_kOutput, 0, out);
        return a != Steinberg_kResultOk ? a : b;
    }
    Steinberg_tresult setActive(Steinberg_TBool state) { return c().setActive(component, state); }
    Steinberg_tresult process(vthost::ProcessBlock& block) { return p().process(processor, &block.data); }

    // initialize, setupProcessing, both buses on, setActive(true).
    bool start(double sampleRate) {
        return initialize() == Steinberg_kResultOk && setup(sampleRate) == Steinberg_kResultOk &&
               activateBuses() == Steinberg_kResultOk && setActive(1) == Steinberg_kResultOk;
    }

    // The saved state as the component writes it, or empty on a failure.
    std::vector<uint8_t> savedState() {
        vthost::MemoryStream stream;
        if (c().getState(component, stream.ibstream()) != Steinberg_kResultOk) return {};
        return stream.bytes;
    }
    // Loads the table's record of the defaults with this delay in ms.
    Steinberg_tresult restoreState(float ms) { return restoreRecord(vttable::recordWithDelay(ms)); }
    Steinberg_tresult restoreRecord(const std::vector<uint8_t>& bytes) {
        vthost::MemoryStream stream(bytes);
        return c().setState(component, stream.ibstream());
    }

    // One block of the given input with no parameter changes (or with the
    // given list); returns the first output channel.
    std::vector<float> run(const std::vector<float>& input, vthost::ParameterChanges* changes = nullptr) {
        vthost::ProcessBlock block(static_cast<int32_t>(input.size()));
        std::copy(input.begin(), input.end(), block.input());
        block.setParameterChanges(changes);
        process(block);
        return std::vector<float>(block.output(), block.output() + input.size());
    }

    Steinberg_Vst_IComponent* component = nullptr;
    Steinberg_Vst_IAudioProcessor* processor = nullptr;
    Steinberg_Vst_IProcessContextRequirements* requirements = nullptr;
    bool terminateAtEnd = true;

  private:
    vthost::LoadedModule module_;
    char cid_[16] = {};
};

// A parameterized test over the two editions, with one component ready.
class ComponentTest : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        plugin = std::make_unique<Component>(GetParam());
        ASSERT_TRUE(plugin->ok()) << plugin->error();
    }
    std::unique_ptr<Component> plugin;
};

using vthost::testSignal;

// The normalized value a host sends for a delay in ms.
inline double normalizedMs(double ms) { return vttable::normalizedFromMs(ms); }

}  // namespace vtcomponent

#endif
