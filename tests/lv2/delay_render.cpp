/*
 * Renders one input through the LV2 and the VST3 edition under the same schedule of delay
 * settings, then compares the results bit for bit. Both render loops step through the input by
 * whole blocks and pick the setting by at / kStepSamples. LV2 finds its setting in a control
 * variable before every run, while VST3 is sent a parameter change only in the first block of a
 * step. The settings and step length here therefore govern both loops, and changing one loop alone
 * would break the comparison.
 */
#include "delay_render.h"

#include <cstring>
#include <limits>

#include "component_fixture.h"
#include "table_values.h"
#include "lv2_module.h"

namespace vtlv2 {

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// What the host writes to the control port; the VST3 edition is given the
// delay the table's rule makes of it for the same sound (outside the range
// clamped, NaN as the minimum).
const float kControlSteps[] = {
    0.0f,    12.3f, 250.0f, 1000.0f, 0.5f,  -5.0f, 2000.0f, kNaN,
    999.99f, kInf,  1.0f,   -kInf,   33.3f, -0.0f, 500.0f,
};
// 15 settings of 8192 samples each make an input of 122880 samples.
constexpr size_t kStepCount = sizeof kControlSteps / sizeof kControlSteps[0];
// A multiple of every block size, so that each step starts at a block.
constexpr uint32_t kStepSamples = 8192;

}  // namespace

std::string renderCaseName(const ::testing::TestParamInfo<RenderCase>& info) {
    const RenderCase& c = info.param;
    // The cast drops the decimals that to_string would print for a double, as test names may not
    // contain a dot: 44100.0 with blocks of 64 gives "44100Hz_block64". Rates differing only in
    // their fraction would share a name.
    return std::to_string(static_cast<int>(c.rate)) + "Hz_block" + std::to_string(c.block) +
           (c.inPlace ? "_inPlace" : "");
}

void PrintTo(const RenderCase& c, std::ostream* out) {
    *out << c.rate << " Hz, blocks of " << c.block << (c.inPlace ? ", in place" : "");
}

std::vector<float> renderInput() {
    std::vector<float> x = vtcomponent::testSignal(kStepCount * kStepSamples, 7);
    // Plants a subnormal at every 997th sample, so that an edition flushing such values to zero
    // would differ. The factor varies from 1 to 5: index 0 gives 1, index 997 gives 3, index 1994
    // gives 5.
    for (size_t i = 0; i < x.size(); i += 997) x[i] = std::numeric_limits<float>::denorm_min() * (i % 5 + 1);
    return x;
}

std::vector<float> renderLv2(const LV2_Descriptor* d, LV2_Handle h, const RenderCase& c,
                             const std::vector<float>& input) {
    std::vector<float> in(c.block), out(c.block), result;
    float control = 0.0f;
    // The ports keep these addresses, so the vectors must not be resized and control must stay
    // alive until the last run.
    d->connect_port(h, kPortIn, in.data());
    d->connect_port(h, kPortOut, c.inPlace ? in.data() : out.data());
    d->connect_port(h, kPortDelay, &control);
    d->activate(h);
    const float* written = c.inPlace ? in.data() : out.data();
    // A remainder shorter than a block is dropped; renderVst3 uses the same bound, so the lengths
    // agree.
    for (size_t at = 0; at + c.block <= input.size(); at += c.block) {
        control = kControlSteps[at / kStepSamples];
        // Refilled before every run, since in place the previous output has overwritten it.
        std::copy(input.begin() + at, input.begin() + at + c.block, in.begin());
        d->run(h, c.block);
        result.insert(result.end(), written, written + c.block);
    }
    d->deactivate(h);
    return result;
}

std::vector<float> renderVst3(const RenderCase& c, const std::vector<float>& input) {
    vtcomponent::Component plugin(vtcomponent::kBundles[0]);
    if (!plugin.ok() || !plugin.start(c.rate)) {
        // This records a failure without ending the test, and the empty result then fails the size
        // check against a non-empty LV2 render.
        ADD_FAILURE() << "VST3 edition not started: " << plugin.error();
        return {};
    }
    std::vector<float> result;
    for (size_t at = 0; at + c.block <= input.size(); at += c.block) {
        vthost::ParameterChanges changes;
        // With blocks of 64 this holds for every 128th block; the blocks between pass no list, so
        // the plugin has to keep the last value.
        const bool stepStarts = at % kStepSamples == 0;
        if (stepStarts)
            changes.addQueue(vtcomponent::kDelayId)
                .addPoint(0, vtcomponent::normalizedMs(vttable::storedMs(kControlSteps[at / kStepSamples])));
        const std::vector<float> block(input.begin() + at, input.begin() + at + c.block);
        const std::vector<float> out = plugin.run(block, stepStarts ? &changes : nullptr);
        result.insert(result.end(), out.begin(), out.end());
    }
    return result;
}

::testing::AssertionResult bitIdentical(const std::vector<float>& lv2, const std::vector<float>& vst3) {
    if (lv2.size() != vst3.size())
        return ::testing::AssertionFailure()
               << lv2.size() << " LV2 samples, " << vst3.size() << " VST3 samples";
    for (size_t i = 0; i < lv2.size(); ++i) {
        // Compares bytes because == would take 0.0 and -0.0 as equal and a NaN as different from
        // itself. A mismatch at sample 20000 is reported as control step 2, the 250.0 setting.
        if (std::memcmp(&lv2[i], &vst3[i], sizeof(float)) != 0)
            return ::testing::AssertionFailure() << "sample " << i << " (control step " << i / kStepSamples
                                                 << "): LV2 " << lv2[i] << ", VST3 " << vst3[i];
    }
    return ::testing::AssertionSuccess() << lv2.size() << " samples";
}

}  // namespace vtlv2
