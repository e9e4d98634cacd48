/*
 * Takes a plug-in through the CLAP life cycle: create, init, fetch extensions, activate, start
 * processing, and back down again. The constructor stops at the first failure, which ok() reports;
 * the other methods use the pointers unchecked, so ok() must hold first. Parameter changes arrive
 * either with a block or through flushValue.
 */
#include "clap_plugin_driver.h"

namespace vtclap {

MonoBlock::MonoBlock(const float* in, float* out, uint32_t frames, const clap_input_events* events) {
    // CLAP uses one buffer type with non-const channel pointers for both directions, so the
    // input's const has to be cast away.
    inChannels[0] = const_cast<float*>(in);
    outChannels[0] = out;
    input = {inChannels, nullptr, 1, 0, 0};
    output = {outChannels, nullptr, 1, 0, 0};
    // The record points into this object's own members, so the block must stay in place until the
    // call returns. -1 means no steady time, and the null means no transport.
    process = {-1, frames, nullptr, &input, &output, 1, 1, events, outEvents.list()};
}

ClapPlugin::ClapPlugin(HostOffers offers) : host(offers) {
    if (!module.ok()) return;
    const clap_plugin_factory* factory = module.factory();
    if (!factory) return;
    plugin = factory->create_plugin(factory, host.host(), kPluginId);
    if (!plugin) return;
    if (!plugin->init(plugin)) {
        // A plug-in whose init failed must still be destroyed; the null then keeps the destructor
        // from doing it twice.
        plugin->destroy(plugin);
        plugin = nullptr;
        return;
    }
    params = static_cast<const clap_plugin_params*>(plugin->get_extension(plugin, CLAP_EXT_PARAMS));
    state = static_cast<const clap_plugin_state*>(plugin->get_extension(plugin, CLAP_EXT_STATE));
}

ClapPlugin::~ClapPlugin() {
    if (!plugin) return;
    if (active && !destroyActive) deactivate();
    plugin->destroy(plugin);
}

bool ClapPlugin::activate(double sampleRate, uint32_t maxFrames) {
    active = plugin->activate(plugin, sampleRate, 1, maxFrames) && plugin->start_processing(plugin);
    return active;
}

void ClapPlugin::deactivate() {
    plugin->stop_processing(plugin);
    plugin->deactivate(plugin);
    active = false;
}

clap_process_status ClapPlugin::process(const float* in, float* out, uint32_t frames,
                                        const InputEvents* events) {
    MonoBlock block(in, out, frames, events ? events->list() : nullptr);
    return plugin->process(plugin, &block.process);
}

std::vector<float> ClapPlugin::run(const std::vector<float>& input, const InputEvents* events) {
    std::vector<float> output(input.size());
    process(input.data(), output.data(), static_cast<uint32_t>(input.size()), events);
    return output;
}

double ClapPlugin::value() const {
    // Stays -1 if get_value writes nothing.
    double v = -1;
    params->get_value(plugin, kDelayId, &v);
    return v;
}

void ClapPlugin::flushValue(double ms) {
    InputEvents events;
    events.paramValue(0, ms);
    OutputEvents out;
    params->flush(plugin, events.list(), out.list());
}

std::vector<uint8_t> ClapPlugin::saved() const {
    OutputStream out;
    if (!state->save(plugin, out.stream())) return {};
    return out.bytes;
}

bool ClapPlugin::load(const std::vector<uint8_t>& bytes) const {
    InputStream in(bytes);
    return state->load(plugin, in.stream());
}

}  // namespace vtclap
