// The LV2 bundle's module opened the way a host without lilv opens it: the
// module file in the bundle folder, its one export lv2_descriptor, and
// instances made through the descriptor.
#ifndef VT_TEST_LV2_MODULE_H
#define VT_TEST_LV2_MODULE_H

#include <lv2/core/lv2.h>

#include <string>

#include "delay_row.h"
#include "parameter_table.h"
#include "plugin_metadata.h"
#include "product.h"

namespace vtlv2 {

inline constexpr const char* kPluginUri = VT_LV2_PLUGIN_URI;
// The audio ports, then one control port per row of the table, in its order.
inline constexpr uint32_t kPortIn = lv2PortInput, kPortOut = lv2PortOutput;
inline constexpr uint32_t kPortDelay = lv2PortFirstControl + delayRowIndex;
inline constexpr uint32_t kPortCount = lv2PortFirstControl + dataParameterCount;
inline constexpr uint32_t controlPort(int row) { return lv2PortFirstControl + static_cast<uint32_t>(row); }

// <root>/<VT_PLUGIN_BUNDLE>.lv2/, with the trailing separator LV2 hosts pass.
std::string bundleDir();
// The module file in it for this platform: <VT_PLUGIN_BUNDLE>.so, .dll or .dylib.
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
