// The VST3 editions as the fuzz targets meet them: each loaded the way a
// host loads it, once for the whole run and before the first input, and
// objects made through their factories.
#ifndef VT_FUZZ_HOST_H
#define VT_FUZZ_HOST_H

#include <cstddef>
#include <cstdint>

#include "fuzz_input.h"
#include "host_context.h"
#include "module_loader.h"
#include "table_values.h"
#include "vst3.h"

namespace vtfuzz {

constexpr Steinberg_Vst_ParamID kDelayId = vttable::kDelayId;
constexpr size_t kEditionCount = 2;

// A built edition, loaded from its bundle with its entry run. Never
// unloaded: the fuzzer's coverage counters inside a module live only as long
// as the module stays mapped.
class Edition {
  public:
    explicit Edition(const char* bundle);
    const char* bundle() const { return bundle_; }
    const vthost::LoadedModule& module() const { return module_; }
    // A new object of the component or controller class through the factory,
    // by the given interface; null if the factory refuses.
    void* create(bool controller, const char* iid) const;

  private:
    const char* bundle_;
    vthost::LoadedModule module_;
    char componentCid_[16] = {};
    char controllerCid_[16] = {};
};

// Edition index % kEditionCount, loaded on first use. Stops the run if the
// bundle cannot be loaded (build it first, or set VT_BUNDLE_ROOT).
const Edition& edition(size_t index);

// One component as a host holds it: IComponent and IAudioProcessor,
// initialized; terminated and released at the end.
class Component {
  public:
    explicit Component(const Edition& edition);
    ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    const Steinberg_Vst_IComponentVtbl& c() const { return *component->lpVtbl; }
    const Steinberg_Vst_IAudioProcessorVtbl& p() const { return *processor->lpVtbl; }

    Steinberg_Vst_IComponent* component = nullptr;
    Steinberg_Vst_IAudioProcessor* processor = nullptr;

  private:
    vthost::DummyContext context_;
};

// One edit controller, initialized; terminated and released at the end.
class Controller {
  public:
    explicit Controller(const Edition& edition);
    ~Controller();
    Controller(const Controller&) = delete;
    Controller& operator=(const Controller&) = delete;
    const Steinberg_Vst_IEditControllerVtbl& ec() const { return *controller->lpVtbl; }

    Steinberg_Vst_IEditController* controller = nullptr;

  private:
    vthost::DummyContext context_;
};

}  // namespace vtfuzz

#endif
