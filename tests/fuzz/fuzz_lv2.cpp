// The LV2 plug-in from any bytes: an instance at any rate, then runs with
// ports connected, unconnected or shared, control values of any bits
// (NaN, infinities, out of range) and block sizes 0..8192, with activations
// and stray port indices between them. Loaded from its bundle through
// lv2_descriptor, as a host without lilv loads it.
//
// Input: [rate] then operations until the bytes run out:
//   op % 8 0..4  a run: [size: 2] [ports] [control: 4] [palette]
//                ports bit 0 input connected, bit 1 output connected, bit 2
//                control connected, bit 3 output in place on the input, bit
//                4 FTZ, bit 5 DAZ at entry
//          5     activate
//          6     deactivate
//          7     connect_port with the index [byte] + the port count, which
//                the plug-in does not have, to a buffer it must never touch
//
// Properties: instantiate refuses exactly the rates that are not positive
// finite floats; every run leaves every buffer as the model says (the delay
// line fed the control clamped to the table's range, NaN as its minimum, bit for bit, NaN for
// NaN; silence without an input, nothing written without an output) and
// nothing else touched; MXCSR as at entry.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "delay_reference.h"
#include "fuzz_audio.h"
#include "fuzz_input.h"
#include "lv2_module.h"
#include "table_values.h"

namespace {

using vtfuzz::Arena;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kRates[] = {1000, 8000, 44100, 48000, 96000, 1.5, 44100.7, 1e-30,
                             0,    -1,   kInf,  -kInf, std::numeric_limits<double>::quiet_NaN(), 1e39};
constexpr uint32_t kMaxBlock = 8192;
constexpr size_t kMaxSamplesPerInput = 1 << 16;

// The plug-in as documented: the delay line at the instance's rate.
class Model {
  public:
    explicit Model(float rate) {
        line_.activate(rate);
        line_.setMs(vttable::kDelayDefaultMs);
    }
    void activate() { line_.reset(); }
    // The control as the effect takes it.
    void setControl(float ms) { line_.setMs(vttable::storedMs(ms)); }
    void process(const float* x, float* y, uint64_t n) { line_.process(x, y, n); }

  private:
    vtref::DelayReference line_;
};

const LV2_Descriptor* descriptor() {
    static vtlv2::Lv2Module module;
    static const LV2_Descriptor* d = module.descriptor();
    VT_FUZZ_CHECK(d != nullptr, "LV2 module: %s", module.error().c_str());
    return d;
}

// One run; returns its sample count.
uint32_t run(const vtlv2::Instance& plugin, Model& model, vtfuzz::ByteReader& in, uint32_t& seed) {
    const uint32_t n = in.raw<uint16_t>() % (kMaxBlock + 1);
    const uint8_t ports = in.byte();
    const float control = in.raw<float>();
    const std::vector<float> palette = vtfuzz::readPalette(in);
    const bool hasInput = ports & 1, hasOutput = ports & 2, hasControl = ports & 4, inPlace = ports & 8;

    Arena arena;
    const long input = arena.add(n);
    arena.fill(input, n, palette, seed, 0);
    const long output = inPlace ? input : arena.add(n);
    const long controlAt = arena.add(0);
    arena.floats[static_cast<size_t>(controlAt)] = control;
    plugin.connect(vtlv2::kPortIn, hasInput ? arena.at(input) : nullptr);
    plugin.connect(vtlv2::kPortOut, hasOutput ? arena.at(output) : nullptr);
    plugin.connect(vtlv2::kPortDelay, hasControl ? arena.at(controlAt) : nullptr);

    std::vector<float> want = arena.floats;
    {
        vtfuzz::FlushScope flush;
        if (hasControl) model.setControl(control);
        if (hasOutput && hasInput) {
            const std::vector<float> x(want.begin() + input, want.begin() + input + n);
            model.process(x.data(), want.data() + output, n);
        } else if (hasOutput) {
            std::fill(want.begin() + output, want.begin() + output + n, 0.0f);
        }
    }
    vtfuzz::callWithFlushBits(ports & 16, ports & 32, [&] { plugin.run(n); });
    arena.expect(want, static_cast<int32_t>(n));
    return n;
}

}  // namespace

// Loaded before the first input, so that the fuzzer counts the module's coverage.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    descriptor();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vtfuzz::ByteReader in(data, size);
    const double rate = kRates[in.byte() % (sizeof kRates / sizeof kRates[0])];
    vtlv2::Instance plugin(descriptor(), rate);
    const bool usable = rate > 0.0 && rate <= FLT_MAX;
    VT_FUZZ_CHECK(static_cast<bool>(plugin) == usable, "instantiate at %g gave %p", rate, plugin.handle);
    if (!plugin) return 0;

    Model model(static_cast<float>(rate));
    // Nothing touches a buffer connected to a port the plug-in lacks.
    Arena stray;
    const long strayAt = stray.add(16);
    const std::vector<float> strayWas = stray.floats;
    size_t samples = 0;
    uint32_t seed = 1;
    while (in.left() > 0 && samples < kMaxSamplesPerInput) {
        const uint8_t op = in.byte() % 8;
        if (op <= 4) {
            samples += run(plugin, model, in, seed);
        } else if (op == 5) {
            plugin.activate();
            model.activate();
        } else if (op == 6) {
            plugin.deactivate();
        } else {
            plugin.connect(vtlv2::kPortCount + in.byte(), stray.at(strayAt));
        }
    }
    stray.expect(strayWas, 16);
    return 0;
}
