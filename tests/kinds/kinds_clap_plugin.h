// The kinds test build's CLAP plug-in as a host drives it: the file opened,
// clap_entry initialised, one plug-in created for the project's test host,
// and blocks of every channel run through process, with the parameter values
// the plug-in pushes to the host recorded.
#ifndef VT_TEST_KINDS_CLAP_PLUGIN_H
#define VT_TEST_KINDS_CLAP_PLUGIN_H

#include <cstdint>
#include <string>
#include <vector>

#include "clap.h"
#include "clap_events.h"
#include "clap_test_host.h"
#include "kinds_table.h"

namespace vtkinds {

// A parameter value event the plug-in pushed to the output list.
struct PushedValue {
    clap_id id;
    uint32_t time;
    double value;
};

class KindsClap {
  public:
    KindsClap();
    ~KindsClap();
    KindsClap(const KindsClap&) = delete;
    KindsClap& operator=(const KindsClap&) = delete;

    bool ok() const { return plugin && params && ports; }
    const std::string& error() const { return error_; }

    bool activate(double sampleRate, uint32_t maxFrames = 4096);
    // The channels of the main port the plug-in offers (0 when it has none).
    uint32_t portChannels(bool isInput) const;

    // One block over the input's channels; returns the output, and records
    // the values the plug-in pushed in `pushed`.
    Channels run(const Channels& input, const vtclap::InputEvents* events = nullptr);
    // The same with the output written over the input's buffers.
    Channels runInPlace(const Channels& input, const vtclap::InputEvents* events = nullptr);

    // The plug-in's value of the row (params get_value), or NaN.
    double value(clap_id id) const;
    // The extension with this id, or null.
    const void* extension(const char* id) const { return plugin->get_extension(plugin, id); }

    vtclap::TestHost host;
    const clap_plugin* plugin = nullptr;
    const clap_plugin_params* params = nullptr;
    const clap_plugin_audio_ports* ports = nullptr;
    std::vector<PushedValue> pushed;

  private:
    Channels process(Channels& in, Channels* out, const vtclap::InputEvents* events);
    static bool tryPush(const clap_output_events* list, const clap_event_header* event);

    vtclap::InputEvents none_;  // the list a block without events gets
    bool active_ = false;
    std::string error_;
    void* handle_ = nullptr;
    const clap_plugin_entry* entry_ = nullptr;
};

}  // namespace vtkinds

#endif
