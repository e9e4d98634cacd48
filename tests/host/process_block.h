// The records of one process call: one input and one output audio bus of
// 32-bit float channels, separate or in place, and optional parameter changes.
//   ProcessBlock block(64);
//   block.input()[0] = 1.0f;
//   processor->lpVtbl->process(processor, &block.data);
//   EXPECT_EQ(block.output()[0], ...);
#ifndef VT_TEST_HOST_PROCESS_BLOCK_H
#define VT_TEST_HOST_PROCESS_BLOCK_H

#include <cstdint>
#include <vector>

#include "parameter_changes.h"
#include "vst3.h"

namespace vthost {

class ProcessBlock {
  public:
    // Buffers of numSamples zeros per channel; in place, the output bus
    // points at the input bus's channels.
    explicit ProcessBlock(int32_t numSamples, int32_t numChannels = 1, bool inPlace = false);
    ProcessBlock(const ProcessBlock&) = delete;
    ProcessBlock& operator=(const ProcessBlock&) = delete;

    float* input(int32_t channel = 0) { return inputChannels_[static_cast<size_t>(channel)]; }
    float* output(int32_t channel = 0) { return outputChannels_[static_cast<size_t>(channel)]; }
    int32_t capacity() const { return capacity_; }

    // Sets data.numSamples (at most the capacity given at construction).
    void setNumSamples(int32_t numSamples);
    // Null for no changes.
    void setParameterChanges(ParameterChanges* changes);

    // The records handed to process; a test may edit any field (null buses,
    // zero channels, another mode) for the call it makes.
    Steinberg_Vst_AudioBusBuffers inputBus{};
    Steinberg_Vst_AudioBusBuffers outputBus{};
    Steinberg_Vst_ProcessData data{};

  private:
    int32_t capacity_;
    std::vector<std::vector<float>> inputStore_;
    std::vector<std::vector<float>> outputStore_;
    std::vector<float*> inputChannels_;
    std::vector<float*> outputChannels_;
};

}  // namespace vthost

#endif
