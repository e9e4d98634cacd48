// The shared behaviour tests' view of the kinds build's LV2 plug-in: an
// instance lilv makes from the bundle, every control port connected to a
// value of its own that persists from block to block as a host's does, a
// row set by writing its port before the block, and the read-only row read
// from its output port after it.
#include <cmath>
#include <string>
#include <vector>

#include "kinds_lv2_ports.h"
#include "kinds_plugin.h"

namespace vtkinds {
namespace {

class Lv2KindsPlugin : public KindsPlugin {
  public:
    explicit Lv2KindsPlugin(double sampleRate) {
        plugin_ = kindsLv2().plugin;
        if (!plugin_) {
            error_ = std::string("no plug-in ") + kLv2Uri + " in LV2_PATH";
            return;
        }
        instance_ = lilv_plugin_instantiate(plugin_, sampleRate, nullptr);
        if (!instance_) {
            error_ = "instantiate failed";
            return;
        }
        for (int i = 0; i < kRowCount; ++i) {
            controls_[i] = portOfRow(kRows[i], kRows[i].defaultValue);
            lilv_instance_connect_port(instance_, controlPort(i), &controls_[i]);
        }
        lilv_instance_activate(instance_);
    }
    ~Lv2KindsPlugin() override {
        if (!instance_) return;
        lilv_instance_deactivate(instance_);
        lilv_instance_free(instance_);
    }

    bool ok() const override { return instance_ != nullptr; }
    std::string error() const override { return error_; }
    size_t channels() const override {
        const uint32_t in = kindsLv2().portsOf(VT_LV2_CORE "AudioPort", VT_LV2_CORE "InputPort");
        const uint32_t out = kindsLv2().portsOf(VT_LV2_CORE "AudioPort", VT_LV2_CORE "OutputPort");
        return in == out ? in : 0;
    }
    double arrival(int row, double plain) const override { return rowOfPort(kRows[row], portOfRow(kRows[row], plain)); }
    Channels run(const Values& values, const Channels& x, bool inPlace) override {
        for (const auto& r : values.rows) controls_[r.first] = portOfRow(kRows[r.first], r.second);
        Channels in = x;
        Channels out(x.size(), std::vector<float>(x[0].size(), 0.0f));
        Channels& y = inPlace ? in : out;
        for (uint32_t c = 0; c < uint32_t(x.size()); ++c) {
            lilv_instance_connect_port(instance_, kFirstInput + c, in[c].data());
            lilv_instance_connect_port(instance_, kFirstOutput + c, y[c].data());
        }
        lilv_instance_run(instance_, uint32_t(x[0].size()));
        return y;
    }
    // LV2 has no tail; it reports latency through a designated output port,
    // which the plug-in, with none, does not have.
    bool hasTail() const override { return false; }
    uint32_t tail() const override { return 0; }
    uint32_t latency() const override { return lilv_plugin_has_latency(plugin_) ? UINT32_MAX : 0; }

    bool marksReadOnly() const override { return kindsLv2().portIs(controlPort(kPeak), VT_LV2_CORE "OutputPort"); }
    double peakSent() const override { return controls_[kPeak]; }
    double peakRead() const override { return controls_[kPeak]; }

  private:
    const LilvPlugin* plugin_ = nullptr;
    LilvInstance* instance_ = nullptr;
    float controls_[kRowCount] = {};
    std::string error_;
};

}  // namespace

const char* const kKindsFormat = "LV2";

std::unique_ptr<KindsPlugin> makeKindsPlugin(double sampleRate) {
    return std::make_unique<Lv2KindsPlugin>(sampleRate);
}

}  // namespace vtkinds
