// One plug-in of the built CLAP file, driven as a host drives it: created
// through the factory for a test host, initialised, its extensions fetched,
// and blocks of mono audio run through process with an event list.
#ifndef VT_TEST_CLAP_PLUGIN_DRIVER_H
#define VT_TEST_CLAP_PLUGIN_DRIVER_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "clap.h"
#include "clap_events.h"
#include "clap_module.h"
#include "clap_streams.h"
#include "clap_test_host.h"
#include "product.h"
#include "test_signal.h"

namespace vtclap {

constexpr const char* kPluginId = VT_CLAP_PLUGIN_ID;

// A process record for one mono block over caller-owned buffers.
struct MonoBlock {
    MonoBlock(const float* in, float* out, uint32_t frames, const clap_input_events* events);
    clap_process process;
    float* inChannels[1];
    float* outChannels[1];
    clap_audio_buffer input;
    clap_audio_buffer output;
    OutputEvents outEvents;
};

class ClapPlugin {
  public:
    // Loads the file, creates the plug-in for a test host with these offers
    // and runs its init. ok() tells whether all of that worked.
    explicit ClapPlugin(HostOffers offers = {});
    // Deactivates if active (unless destroyActive) and destroys.
    ~ClapPlugin();
    ClapPlugin(const ClapPlugin&) = delete;
    ClapPlugin& operator=(const ClapPlugin&) = delete;

    bool ok() const { return plugin != nullptr && params && state; }
    std::string error() const { return module.ok() ? "plug-in not created" : module.error(); }

    bool activate(double sampleRate, uint32_t maxFrames = 4096);
    void deactivate();

    clap_process_status process(const float* in, float* out, uint32_t frames, const InputEvents* events);
    // One block of the given input; returns the output.
    std::vector<float> run(const std::vector<float>& input, const InputEvents* events = nullptr);

    double value() const;
    // The parameter set at once, as a host's flush does.
    void flushValue(double ms);
    std::vector<uint8_t> saved() const;
    bool load(const std::vector<uint8_t>& bytes) const;

    ClapModule module;
    TestHost host;
    const clap_plugin* plugin = nullptr;
    const clap_plugin_params* params = nullptr;
    const clap_plugin_state* state = nullptr;
    bool active = false;
    bool destroyActive = false;
};

using vthost::testSignal;

}  // namespace vtclap

#endif
