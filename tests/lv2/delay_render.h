// One long render through the LV2 plug-in and the same through the VST3
// plain-glue edition, for comparing the two to the bit: the same input, rate
// and block size, and a "Delay" that changes every kStepSamples samples,
// through in-range values, the range's ends, values beyond them and NaN.
#ifndef VT_TEST_LV2_DELAY_RENDER_H
#define VT_TEST_LV2_DELAY_RENDER_H

#include <gtest/gtest.h>
#include <lv2/core/lv2.h>

#include <string>
#include <vector>

namespace vtlv2 {

struct RenderCase {
    double rate;
    uint32_t block;
    bool inPlace;  // the LV2 plug-in's input and output ports share one buffer
};

inline const RenderCase kRenderCases[] = {
    {48000, 1, false}, {48000, 64, false}, {48000, 4096, false}, {44100, 64, true}, {96000, 4096, true},
};

std::string renderCaseName(const ::testing::TestParamInfo<RenderCase>& info);
void PrintTo(const RenderCase& c, std::ostream* out);

// The test input: noise, with denormals mixed in (which both must flush).
std::vector<float> renderInput();

// Through an LV2 instance, however it was made (lilv or the descriptor):
// connects its ports to host buffers of one block, activates, runs block
// after block setting the control port, deactivates.
std::vector<float> renderLv2(const LV2_Descriptor* descriptor, LV2_Handle handle, const RenderCase& c,
                             const std::vector<float>& input);

// Through the VST3 plain-glue module in its bundle, the control steps sent as
// parameter changes at the first sample of their block.
std::vector<float> renderVst3(const RenderCase& c, const std::vector<float>& input);

// Same length and the same bits in every sample.
::testing::AssertionResult bitIdentical(const std::vector<float>& lv2, const std::vector<float>& vst3);

}  // namespace vtlv2

#endif
