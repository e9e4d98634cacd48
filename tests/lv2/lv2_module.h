// The LV2 bundle's module opened the way a host without lilv opens it: the
// module file in the bundle folder, its one export lv2_descriptor, and
// instances made through the descriptor.
#ifndef VT_TEST_LV2_MODULE_H
#define VT_TEST_LV2_MODULE_H

#include <lv2/core/lv2.h>

#include <string>

#include "product.h"

namespace vtlv2 {

inline constexpr const char* kPluginUri = VT_LV2_PLUGIN_URI;
inline constexpr uint32_t kPortIn = 0, kPortOut = 1, kPortDelay = 2;

// <root>/vt_example_delay.lv2/, with the trailing separator LV2 hosts pass.
std::string bundleDir();
// The module file in it for this platform: vt_example_delay.so, .dll or .dylib.
std::string moduleFile();

class Lv2Module {
  public:
    Lv2Module();
    ~Lv2Module();
    Lv2Module(const Lv2Module&) = delete;
    Lv2Module& operator=(const Lv2Module&) = delete;

    // The exported lv2_descriptor, or null (with error()) when the module
    // does not open or lacks it.
    LV2_Descriptor_Function entry() const { return entry_; }
    const LV2_Descriptor* descriptor() const { return entry_ ? entry_(0) : nullptr; }
    const std::string& error() const { return error_; }

  private:
    void* handle_ = nullptr;
    LV2_Descriptor_Function entry_ = nullptr;
    std::string error_;
};

// One instance through a descriptor, cleaned up at the end of its scope.
class Instance {
  public:
    Instance(const LV2_Descriptor* descriptor, double sampleRate);
    ~Instance();
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

    explicit operator bool() const { return handle != nullptr; }
    void connect(uint32_t port, void* data) const { descriptor->connect_port(handle, port, data); }
    void activate() const { descriptor->activate(handle); }
    void run(uint32_t n) const { descriptor->run(handle, n); }
    void deactivate() const { descriptor->deactivate(handle); }

    const LV2_Descriptor* descriptor;
    LV2_Handle handle;
};

}  // namespace vtlv2

#endif
