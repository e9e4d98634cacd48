/*
 * Loads a CLAP plug-in from its module file, plays the host to it one block at a time, and adapts
 * it to the interface the shared behaviour tests use. The constructor goes from module to entry to
 * factory to plug-in to extensions, and the destructor unwinds those steps in reverse. Audio runs
 * only after activation; each block carries parameter events in and collects the value events the
 * plug-in pushes back. The plug-in instance lives across blocks, so its parameters and signal
 * state carry over from one run to the next.
 */
#include "kinds_clap_plugin.h"

#include <cmath>

#include "kinds_modules.h"
#include "kinds_plugin.h"
#include "module_loader_platform.h"

namespace vtkinds {

KindsClap::KindsClap() {
    const std::string path = clapFile();
    handle_ = vthost::platform::openModule(path, error_);
    if (!handle_) return;
    entry_ = static_cast<const clap_plugin_entry*>(vthost::platform::findSymbol(handle_, "clap_entry"));
    if (!entry_ || !entry_->init(path.c_str())) {
        error_ = "clap_entry missing or its init failed: " + path;
        // With the entry cleared the destructor skips deinit, which must not follow a failed init,
        // but still closes the module.
        entry_ = nullptr;
        return;
    }
    const auto* factory =
        static_cast<const clap_plugin_factory*>(entry_->get_factory(CLAP_PLUGIN_FACTORY_ID));
    plugin = factory ? factory->create_plugin(factory, host.host(), kClapId) : nullptr;
    if (!plugin || !plugin->init(plugin)) {
        error_ = std::string("no plug-in ") + kClapId;
        // Destroyed and cleared here so that the destructor does not touch it again; the entry
        // stays set, because its init succeeded and still needs a deinit.
        if (plugin) plugin->destroy(plugin);
        plugin = nullptr;
        return;
    }
    params = static_cast<const clap_plugin_params*>(plugin->get_extension(plugin, CLAP_EXT_PARAMS));
    ports = static_cast<const clap_plugin_audio_ports*>(plugin->get_extension(plugin, CLAP_EXT_AUDIO_PORTS));
    if (!params || !ports) error_ = "no params or audio-ports extension";
}

KindsClap::~KindsClap() {
    if (plugin) {
        // CLAP wants processing stopped before deactivation, and deactivation before destroy.
        if (active_) {
            plugin->stop_processing(plugin);
            plugin->deactivate(plugin);
        }
        plugin->destroy(plugin);
    }
    // The entry and the module go last, since the plug-in's code lives in the module.
    if (entry_) entry_->deinit();
    if (handle_) vthost::platform::closeModule(handle_);
}

// Blocks may hold 1 to maxFrames frames. process() does not split its input, so a caller must keep
// each one within maxFrames.
bool KindsClap::activate(double sampleRate, uint32_t maxFrames) {
    active_ = plugin->activate(plugin, sampleRate, 1, maxFrames) && plugin->start_processing(plugin);
    return active_;
}

// Looks at the first port of that direction only; no port, or a failed query, counts as 0
// channels.
uint32_t KindsClap::portChannels(bool isInput) const {
    clap_audio_port_info info{};
    if (ports->count(plugin, isInput) < 1 || !ports->get(plugin, 0, isInput, &info)) return 0;
    return info.channel_count;
}

Channels KindsClap::run(const Channels& input, const vtclap::InputEvents* events) {
    Channels in = input;
    Channels out(input.size(), std::vector<float>(input.empty() ? 0 : input[0].size(), 0.0f));
    return process(in, &out, events);
}

// Input and output share the same buffers, so a plug-in that writes a sample before reading it
// hears its own output.
Channels KindsClap::runInPlace(const Channels& input, const vtclap::InputEvents* events) {
    Channels in = input;
    return process(in, nullptr, events);
}

// A null `out` selects in-place work: the output pointers are then those of `in`, and `in` is what
// comes back.
Channels KindsClap::process(Channels& in, Channels* out, const vtclap::InputEvents* events) {
    const uint32_t frames = in.empty() ? 0 : static_cast<uint32_t>(in[0].size());
    std::vector<float*> inChannels, outChannels;
    for (auto& c : in) inChannels.push_back(c.data());
    for (auto& c : out ? *out : in) outChannels.push_back(c.data());
    const uint32_t count = static_cast<uint32_t>(in.size());
    const clap_audio_buffer inputBuffer{inChannels.data(), nullptr, count, 0, 0};
    clap_audio_buffer outputBuffer{outChannels.data(), nullptr, count, 0, 0};
    const clap_output_events outEvents{this, tryPush};
    // A steady time of -1 means none is available, and the null pointer means no transport.
    // Without events the plug-in still gets a valid, empty list.
    const clap_process block{
        -1,        frames, nullptr, &inputBuffer, &outputBuffer, 1, 1, (events ? events : &none_)->list(),
        &outEvents};
    // Cleared before the call, so `pushed` holds the latest block's values only.
    pushed.clear();
    plugin->process(plugin, &block);
    return out ? *out : in;
}

// Called by the plug-in during process(). Other events are accepted but dropped; the size is
// checked before the cast to the longer struct.
bool KindsClap::tryPush(const clap_output_events* list, const clap_event_header* event) {
    auto* self = static_cast<KindsClap*>(list->ctx);
    if (event->space_id == CLAP_CORE_EVENT_SPACE_ID && event->type == CLAP_EVENT_PARAM_VALUE &&
        event->size >= sizeof(clap_event_param_value)) {
        const auto* value = reinterpret_cast<const clap_event_param_value*>(event);
        self->pushed.push_back({value->param_id, event->time, value->value});
    }
    return true;
}

// NaN marks a failed read; it equals nothing, so a test comparing it fails.
double KindsClap::value(clap_id id) const {
    double v = std::nan("");
    return params->get_value(plugin, id, &v) ? v : std::nan("");
}

// The shared behaviour tests' view of the CLAP plug-in.
namespace {

class ClapKindsPlugin : public KindsPlugin {
  public:
    explicit ClapKindsPlugin(double sampleRate) {
        if (clap_.ok() && !clap_.activate(sampleRate)) error_ = "activate failed";
    }
    bool ok() const override { return clap_.ok() && error_.empty(); }
    std::string error() const override { return error_.empty() ? clap_.error() : error_; }
    size_t channels() const override {
        const uint32_t in = clap_.portChannels(true), out = clap_.portChannels(false);
        // Differing input and output counts give 0, which stops the fixture's setup at its check
        // for at least one channel.
        return in == out ? in : 0;
    }
    // Predicts what the plug-in makes of a sent value, so the reference can use it: the offset
    // test sends 2.6 and expects 3.
    double arrival(int row, double plain) const override {
        return parameterPlainFromHostValue(kRows[row], plain);
    }
    Channels run(const Values& values, const Channels& x, bool inPlace) override {
        vtclap::InputEvents events;
        // Values go out unconverted at frame 0, in the order they were set, so they apply from the
        // block's first sample.
        for (const auto& r : values.rows) events.paramValue(0, r.second, kRows[r.first].id);
        return inPlace ? clap_.runInPlace(x, &events) : clap_.run(x, &events);
    }
    int64_t tail() const override {
        const auto* tail = static_cast<const clap_plugin_tail*>(clap_.extension(CLAP_EXT_TAIL));
        return tail ? int64_t(tail->get(clap_.plugin)) : -1;
    }
    int64_t latency() const override {
        const auto* latency = static_cast<const clap_plugin_latency*>(clap_.extension(CLAP_EXT_LATENCY));
        return latency ? int64_t(latency->get(clap_.plugin)) : -1;
    }
    bool marksReadOnly() const override {
        clap_param_info info{};
        // Queries by index, unlike the reads by id below, so the plug-in must list its parameters
        // in the order of kRows.
        return clap_.params->get_info(clap_.plugin, uint32_t(kPeak), &info) &&
               (info.flags & CLAP_PARAM_IS_READONLY) != 0;
    }
    double peakSent() const override {
        double sent = std::nan("");
        // The last matching push wins; NaN remains if the block sent none.
        for (const PushedValue& p : clap_.pushed)
            if (p.id == kRows[kPeak].id) sent = p.value;
        return sent;
    }
    double peakRead() const override { return clap_.value(kRows[kPeak].id); }

  private:
    KindsClap clap_;
    std::string error_;
};

}  // namespace

const char* const kKindsFormat = "CLAP";

std::unique_ptr<KindsPlugin> makeKindsPlugin(double sampleRate) {
    return std::make_unique<ClapKindsPlugin>(sampleRate);
}

}  // namespace vtkinds
