// What every fuzz target shares: the two editions loaded the way a host
// loads them, once for the whole run; objects made through their factories;
// a reader that turns the fuzzer's bytes into choices; and the way a target
// stops the run when a property does not hold.
#ifndef VT_FUZZ_HOST_H
#define VT_FUZZ_HOST_H

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "host_context.h"
#include "module_loader.h"
#include "vst3.h"

namespace vtfuzz {

constexpr Steinberg_Vst_ParamID kDelayId = 0x19151A83;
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

// Loads both editions. A target calls it from LLVMFuzzerInitialize: the
// fuzzer counts the coverage of the modules loaded by then.
void loadEditions();

// Reports a property that does not hold and aborts, so that the fuzzer
// keeps the input that showed it.
[[noreturn]] void fail(const char* format, ...) __attribute__((format(printf, 1, 2)));

#define VT_FUZZ_CHECK(condition, ...) \
    do {                              \
        if (!(condition)) ::vtfuzz::fail(__VA_ARGS__); \
    } while (0)

// The fuzzer's bytes read front to back; past the end every read gives
// zeros, so a short input is still a whole case.
class ByteReader {
  public:
    ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    template <class T>
    T raw() {
        unsigned char bytes[sizeof(T)] = {};
        for (unsigned char& b : bytes) b = byte();
        T value;
        std::memcpy(&value, bytes, sizeof value);
        return value;
    }
    size_t left() const { return size_ - pos_; }
    const uint8_t* rest() const { return data_ + pos_; }
    void skipAll() { pos_ = size_; }

  private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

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

// The bits of a float or double, for comparisons where -0 and NaN payloads count.
inline uint32_t bitsOf(float v) {
    uint32_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}
inline uint64_t bitsOf(double v) {
    uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

}  // namespace vtfuzz

#endif
