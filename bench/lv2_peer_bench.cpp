// The LV2 plug-in's run call next to other delay plug-ins a user could load
// instead, each through lilv in this process and the same timed loop: one
// mono block each way at 48000 Hz, every control input set explicitly (the
// delay at about 250 ms, feedback, filters and mixing neutral), FTZ/DAZ set,
// after a second of audio so that any ramp towards the settings has ended.
// The LV2 plug-in is the one just built; the others are the system's
// (LV2_PATH, or lilv's default folders) and Ardour's own folder. A plug-in
// that is not installed reports "not installed" and the tables leave it out.
#include <benchmark/benchmark.h>
#include <lilv/lilv.h>
#include <lv2/atom/atom.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/options/options.h>
#include <lv2/parameters/parameters.h>
#include <lv2/urid/urid.h>

#include <dirent.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "bench_support.h"
#include "product.h"

namespace {

struct controlSetting {
    const char* symbol;
    float value;
};

// A plug-in and the value of each of its control inputs. A control input
// missing here stops its benchmark, so none runs on a default by accident.
struct lv2Setup {
    const char* name;
    const char* uri;
    std::vector<controlSetting> controls;
};

const std::vector<lv2Setup>& setups() {
    static const std::vector<lv2Setup> all = {
        {"ours", VT_LV2_PLUGIN_URI, {{"delay", 250.5f}}},
        // 12000 samples, whole samples only; mode 0 delays without reporting latency.
        {"x42_nodelay", "http://gareus.org/oss/lv2/nodelay", {{"delay", 12000.0f}, {"report_latency", 0.0f}}},
        // Mode 2 takes the delay as a time in ms; no ramp, all wet, unity gain.
        {"lsp_comp_delay_mono",
         "http://lsp-plug.in/plugins/lv2/comp_delay_mono",
         {{"enabled", 1.0f},
          {"mode", 2.0f},
          {"ramp", 0.0f},
          {"samp", 0.0f},
          {"m", 0.0f},
          {"cm", 0.0f},
          {"t", 20.0f},
          {"time", 250.0f},
          {"dry", 0.0f},
          {"wet", 1.0f},
          {"g_out", 1.0f}}},
        // No sync, no feedback, all wet, unity gain, the low-pass at its top.
        {"zam_delay",
         "urn:zamaudio:ZamDelay",
         {{"inv", 0.0f},
          {"time", 250.0f},
          {"sync", 0.0f},
          {"lpf", 20000.0f},
          {"div", 3.0f},
          {"gain", 0.0f},
          {"drywet", 1.0f},
          {"feedb", 0.0f}}},
        {"ardour_ace_delay",
         "urn:ardour:a-delay",
         {{"inv", 0.0f},
          {"sync", 0.0f},
          {"time", 250.0f},
          {"div", 4.0f},
          {"drywet", 100.0f},
          {"feedback", 0.0f},
          {"lpf", 20000.0f},
          {"gain", 0.0f},
          {"enable", 1.0f},
          {"dot", 0.0f}}},
    };
    return all;
}

// URIs to numbers for the plug-ins' urid:map; used while instantiating,
// never in the timed loop.
struct uridTable {
    std::map<std::string, LV2_URID> ids;
    static LV2_URID map(LV2_URID_Map_Handle handle, const char* uri) {
        auto& ids = static_cast<uridTable*>(handle)->ids;
        auto found = ids.find(uri);
        if (found != ids.end()) return found->second;
        const LV2_URID id = LV2_URID(ids.size() + 1);
        ids.emplace(uri, id);
        return id;
    }
};

bool endsWith(const std::string& text, const char* tail) {
    const size_t n = std::strlen(tail);
    return text.size() >= n && text.compare(text.size() - n, n, tail) == 0;
}

// One world for the whole run: lilv's search path, Ardour's folder when it
// is there, and the bundle just built.
struct lv2World {
    lv2World() : world(lilv_world_new()) {
        lilv_world_load_all(world);
        for (const char* folder : {"/usr/lib/ardour7/LV2", "/usr/lib64/ardour7/LV2", "/usr/local/lib/ardour7/LV2"})
            loadBundlesIn(folder);
        loadBundle(VT_BENCH_LV2_BUNDLE);
    }
    ~lv2World() { lilv_world_free(world); }

    void loadBundlesIn(const std::string& folder) {
        DIR* dir = opendir(folder.c_str());
        if (!dir) return;
        while (const dirent* entry = readdir(dir))
            if (endsWith(entry->d_name, ".lv2")) loadBundle(folder + "/" + entry->d_name + "/");
        closedir(dir);
    }
    void loadBundle(const std::string& path) {
        LilvNode* uri = lilv_new_file_uri(world, nullptr, path.c_str());
        lilv_world_load_bundle(world, uri);
        lilv_node_free(uri);
    }
    const LilvPlugin* plugin(const char* uri) const {
        LilvNode* node = lilv_new_uri(world, uri);
        const LilvPlugin* found = lilv_plugins_get_by_uri(lilv_world_get_all_plugins(world), node);
        lilv_node_free(node);
        return found;
    }
    bool is(const LilvPlugin* plugin, const LilvPort* port, const char* classUri) const {
        LilvNode* node = lilv_new_uri(world, classUri);
        const bool result = lilv_port_is_a(plugin, port, node);
        lilv_node_free(node);
        return result;
    }

    LilvWorld* world;
    uridTable urids;
};

lv2World& sharedWorld() {
    static lv2World world;
    return world;
}

// An instance with its ports connected and the options and features it was
// made with, which must live as long as it does.
struct lv2Instance {
    lv2Instance(lv2World& w, const LilvPlugin* plugin, const lv2Setup& setup, uint32_t block, float* in,
                float* out) {
        LV2_URID_Map_Handle handle = &w.urids;
        map = {handle, uridTable::map};
        minBlock = 1;
        maxBlock = 4096;
        nominalBlock = int32_t(block);
        sampleRate = 48000.0f;
        const LV2_URID intType = map.map(handle, LV2_ATOM__Int);
        options = {
            {LV2_OPTIONS_INSTANCE, 0, map.map(handle, LV2_BUF_SIZE__minBlockLength), sizeof(int32_t), intType,
             &minBlock},
            {LV2_OPTIONS_INSTANCE, 0, map.map(handle, LV2_BUF_SIZE__maxBlockLength), sizeof(int32_t), intType,
             &maxBlock},
            {LV2_OPTIONS_INSTANCE, 0, map.map(handle, LV2_BUF_SIZE__nominalBlockLength), sizeof(int32_t),
             intType, &nominalBlock},
            {LV2_OPTIONS_INSTANCE, 0, map.map(handle, LV2_PARAMETERS__sampleRate), sizeof(float),
             map.map(handle, LV2_ATOM__Float), &sampleRate},
            {LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr},
        };
        mapFeature = {LV2_URID__map, &map};
        optionsFeature = {LV2_OPTIONS__options, options.data()};
        boundedFeature = {LV2_BUF_SIZE__boundedBlockLength, nullptr};
        const LV2_Feature* features[] = {&mapFeature, &optionsFeature, &boundedFeature, nullptr};

        const uint32_t ports = lilv_plugin_get_num_ports(plugin);
        controls.assign(ports, 0.0f);
        eventsIn.atom = {uint32_t(sizeof(LV2_Atom_Sequence_Body)), map.map(handle, LV2_ATOM__Sequence)};
        eventsIn.body = {0, 0};
        eventsOut.assign(8192 / sizeof(uint64_t), 0);
        chunkType = map.map(handle, LV2_ATOM__Chunk);

        instance = lilv_plugin_instantiate(plugin, 48000.0, features);
        if (!instance) {
            error = "not instantiated";
            return;
        }
        for (uint32_t p = 0; p < ports && error.empty(); ++p) {
            const LilvPort* port = lilv_plugin_get_port_by_index(plugin, p);
            const bool input = w.is(plugin, port, LILV_URI_INPUT_PORT);
            const std::string symbol = lilv_node_as_string(lilv_port_get_symbol(plugin, port));
            if (w.is(plugin, port, LILV_URI_AUDIO_PORT)) {
                lilv_instance_connect_port(instance, p, input ? static_cast<void*>(in) : out);
            } else if (w.is(plugin, port, LILV_URI_CONTROL_PORT)) {
                if (input && !setControl(setup, symbol, &controls[p])) error = "control " + symbol + " not set";
                lilv_instance_connect_port(instance, p, &controls[p]);
            } else if (w.is(plugin, port, LILV_URI_ATOM_PORT)) {
                if (input) {
                    lilv_instance_connect_port(instance, p, &eventsIn);
                } else {
                    lilv_instance_connect_port(instance, p, eventsOut.data());
                    atomOutputs = true;
                }
            } else {
                error = "port " + symbol + " of a kind this bench does not connect";
            }
        }
        if (error.empty()) lilv_instance_activate(instance);
    }
    ~lv2Instance() {
        if (!instance) return;
        if (error.empty()) lilv_instance_deactivate(instance);
        lilv_instance_free(instance);
    }
    lv2Instance(const lv2Instance&) = delete;
    lv2Instance& operator=(const lv2Instance&) = delete;

    static bool setControl(const lv2Setup& setup, const std::string& symbol, float* slot) {
        for (const controlSetting& c : setup.controls)
            if (symbol == c.symbol) {
                *slot = c.value;
                return true;
            }
        return false;
    }

    // A host hands an atom output its whole capacity before every run.
    void run(uint32_t block) {
        if (atomOutputs) {
            LV2_Atom* atom = reinterpret_cast<LV2_Atom*>(eventsOut.data());
            atom->size = uint32_t(eventsOut.size() * sizeof(uint64_t) - sizeof(LV2_Atom));
            atom->type = chunkType;
        }
        lilv_instance_run(instance, block);
    }

    LV2_URID_Map map;
    int32_t minBlock, maxBlock, nominalBlock;
    float sampleRate;
    std::vector<LV2_Options_Option> options;
    LV2_Feature mapFeature, optionsFeature, boundedFeature;
    std::vector<float> controls;
    LV2_Atom_Sequence eventsIn;
    std::vector<uint64_t> eventsOut;  // one atom output buffer, shared by every atom output
    LV2_URID chunkType = 0;
    bool atomOutputs = false;
    LilvInstance* instance = nullptr;
    std::string error;
};

void benchLv2Run(benchmark::State& state, const lv2Setup* setup) {
    const uint32_t block = uint32_t(state.range(0));
    lv2World& world = sharedWorld();
    const LilvPlugin* plugin = world.plugin(setup->uri);
    if (!plugin) {
        state.SkipWithError("not installed");
        return;
    }
    benchBuffers io(block);
    lv2Instance peer(world, plugin, *setup, block, io.input, io.output);
    if (!peer.error.empty()) {
        state.SkipWithError(peer.error.c_str());
        return;
    }
    {
        benchFloatMode mode;
        for (uint32_t done = 0; done < 48000 || done < 16 * block; done += block) peer.run(block);
        for (auto _ : state) {
            peer.run(block);
            benchmark::ClobberMemory();
        }
    }
    benchReportSamples(state, block);
    state.counters["s_per_call"] = benchmark::Counter(
        double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void peerArgs(benchmark::internal::Benchmark* b) {
    b->ArgName("block");
    for (int64_t block : benchBlockSizes())
        if (block >= 32) b->Arg(block);
}

// Each plug-in's benchmark, and its settings in the JSON output for the
// report to name.
const bool peersRegistered = [] {
    for (const lv2Setup& setup : setups()) {
        benchmark::RegisterBenchmark(("lv2_run/" + std::string(setup.name)).c_str(), benchLv2Run, &setup)
            ->Apply(peerArgs);
        std::string settings = setup.uri;
        for (size_t i = 0; i < setup.controls.size(); ++i) {
            char value[32];
            std::snprintf(value, sizeof value, "%g", double(setup.controls[i].value));
            settings += std::string(i ? ", " : ": ") + setup.controls[i].symbol + " " + value;
        }
        benchmark::AddCustomContext("lv2_run/" + std::string(setup.name), settings);
    }
    return true;
}();

}  // namespace
