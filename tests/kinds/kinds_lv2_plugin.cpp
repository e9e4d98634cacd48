// The shared behaviour tests' view of the kinds build's LV2 plug-in, as a
// lilv host finds it on LV2_PATH: ports found by their class and symbol,
// each control port bound to a value the host keeps, a value set before the
// run it holds for, the bypass through a port designated lv2:enabled (whose
// value is the opposite) where the bundle says so, and the peak read from an
// output control port.
#include <lilv/lilv.h>

#include <cmath>
#include <memory>

#include "kinds_modules.h"
#include "kinds_plugin.h"

namespace vtkinds {
namespace {

#define LV2_CORE "http://lv2plug.in/ns/lv2core#"

// The constructor finds, binds and activates the plug-in, and each run() then only writes port
// values and connects audio buffers. A failed step leaves instance_ null and a message in error_,
// so ok() has to hold before run() is called.
class Lv2KindsPlugin : public KindsPlugin {
  public:
    explicit Lv2KindsPlugin(double sampleRate) : world_(lilv_world_new()) {
        lilv_world_load_all(world_);
        LilvNode* uri = lilv_new_uri(world_, kLv2Uri);
        plugin_ = lilv_plugins_get_by_uri(lilv_world_get_all_plugins(world_), uri);
        lilv_node_free(uri);
        if (!plugin_) {
            error_ = std::string("no plug-in ") + kLv2Uri + " on LV2_PATH";
            return;
        }
        LilvNode* audio = lilv_new_uri(world_, LV2_CORE "AudioPort");
        LilvNode* input = lilv_new_uri(world_, LV2_CORE "InputPort");
        LilvNode* output = lilv_new_uri(world_, LV2_CORE "OutputPort");
        LilvNode* designation = lilv_new_uri(world_, LV2_CORE "designation");
        LilvNode* enabled = lilv_new_uri(world_, LV2_CORE "enabled");
        // Indices are gathered in port order, so entry c of audioIn_ and of audioOut_ is the port
        // of channel c.
        for (uint32_t i = 0; i < lilv_plugin_get_num_ports(plugin_); ++i) {
            const LilvPort* port = lilv_plugin_get_port_by_index(plugin_, i);
            if (!lilv_port_is_a(plugin_, port, audio)) continue;
            (lilv_port_is_a(plugin_, port, input) ? audioIn_ : audioOut_).push_back(i);
        }
        for (int row = 0; row < kRowCount; ++row) {
            LilvNode* symbol = lilv_new_string(world_, kRows[row].symbol);
            const LilvPort* port = lilv_plugin_get_port_by_symbol(plugin_, symbol);
            lilv_node_free(symbol);
            if (!port) {
                error_ = std::string("no port ") + kRows[row].symbol;
                // Leaves only the loop, so the nodes made above are still freed before the error
                // check returns.
                break;
            }
            controlPort_[row] = lilv_port_get_index(plugin_, port);
            LilvNodes* designations = lilv_port_get_value(plugin_, port, designation);
            inverted_[row] = designations && lilv_nodes_contains(designations, enabled);
            lilv_nodes_free(designations);
            readOnly_[row] = lilv_port_is_a(plugin_, port, output);
            LilvNode* def = nullptr;
            lilv_port_get_range(plugin_, port, &def, nullptr, nullptr);
            // The default is already in the port's own sense, so an inverted row's is stored
            // without turning it round. A port that states none starts at 0.
            controls_[row] = def ? lilv_node_as_float(def) : 0.0f;
            lilv_node_free(def);
        }
        for (LilvNode* node : {audio, input, output, designation, enabled}) lilv_node_free(node);
        if (!error_.empty()) return;
        instance_ = lilv_plugin_instantiate(plugin_, sampleRate, nullptr);
        if (!instance_) {
            error_ = "instantiate failed";
            return;
        }
        // The instance keeps these addresses, so a later write to controls_ is all it takes to set
        // a port. The array must therefore stay in place as long as the instance.
        for (int row = 0; row < kRowCount; ++row)
            lilv_instance_connect_port(instance_, controlPort_[row], &controls_[row]);
        lilv_instance_activate(instance_);
    }
    // The instance goes before the world, which owns the plug-in description it was made from.
    ~Lv2KindsPlugin() override {
        if (instance_) {
            lilv_instance_deactivate(instance_);
            lilv_instance_free(instance_);
        }
        lilv_world_free(world_);
    }

    bool ok() const override { return instance_ && error_.empty(); }
    std::string error() const override { return error_; }
    // Differing input and output counts give 0, since run() pairs them by channel.
    size_t channels() const override { return audioIn_.size() == audioOut_.size() ? audioIn_.size() : 0; }
    double arrival(int row, double plain) const override {
        return parameterPlainFromHostValue(kRows[row], static_cast<float>(plain));
    }
    Channels run(const Values& values, const Channels& x, bool inPlace) override {
        // Rows not listed keep the value of the previous run, or the port's default. For an
        // inverted port, a plain 1 is written as 0 and a plain 0 as 1.
        for (const auto& r : values.rows) {
            const float v = static_cast<float>(r.second);
            controls_[r.first] = inverted_[r.first] ? 1.0f - v : v;
        }
        Channels in = x;
        // The -1 fill makes samples the plug-in leaves unwritten show up in the result.
        Channels out(x.size(), std::vector<float>(x[0].size(), -1.0f));
        Channels& y = inPlace ? in : out;
        // The buffers are local to this call, so the audio ports are connected anew each time. In
        // place, both ports of a channel get the same address.
        for (size_t c = 0; c < x.size(); ++c) {
            lilv_instance_connect_port(instance_, audioIn_[c], in[c].data());
            lilv_instance_connect_port(instance_, audioOut_[c], y[c].data());
        }
        // Clears the last block's peak, so an old value can't pass for a new one. A port that is
        // an input is left alone, as the NaN would reach the plug-in.
        if (readOnly_[kPeak]) controls_[kPeak] = std::nanf("");
        // The first channel's length sets the frame count, so x needs at least one channel and all
        // of them equally long.
        lilv_instance_run(instance_, static_cast<uint32_t>(x[0].size()));
        return y;
    }
    // The plug-in reports neither (LV2 has no call for the tail).
    int64_t tail() const override { return -1; }
    int64_t latency() const override { return -1; }

    bool marksReadOnly() const override { return readOnly_[kPeak]; }
    // The output port holds what run() wrote (NaN: nothing).
    double peakSent() const override { return controls_[kPeak]; }
    // The port's value is the one route to the host, so this equals peakSent().
    double peakRead() const override { return controls_[kPeak]; }

  private:
    LilvWorld* world_;
    // Belongs to world_ and is not freed here.
    const LilvPlugin* plugin_ = nullptr;
    LilvInstance* instance_ = nullptr;
    std::vector<uint32_t> audioIn_, audioOut_;
    uint32_t controlPort_[kRowCount] = {};
    bool inverted_[kRowCount] = {};
    bool readOnly_[kRowCount] = {};
    float controls_[kRowCount] = {};
    std::string error_;
};

}  // namespace

const char* const kKindsFormat = "LV2";

// A plug-in that failed to load still comes back as an object, with ok() false and the reason in
// error().
std::unique_ptr<KindsPlugin> makeKindsPlugin(double sampleRate) {
    return std::make_unique<Lv2KindsPlugin>(sampleRate);
}

}  // namespace vtkinds
