/*
 * Links sample buffers, channel pointer lists, bus records and the process data by raw pointers,
 * so that the one data record leads to everything. The constructor builds from the inside out,
 * because each level stores addresses of the one below, and those vectors must not be resized
 * afterwards. Copying is deleted because the copied pointers would still lead into the source
 * object.
 */
#include "process_block.h"

#include <cassert>

namespace vthost {

ProcessBlock::ProcessBlock(int32_t numSamples, int32_t numChannels, bool inPlace)
    : capacity_(numSamples),
      inputStore_(static_cast<size_t>(numChannels), std::vector<float>(static_cast<size_t>(numSamples))),
      outputStore_(inPlace ? 0 : static_cast<size_t>(numChannels),
                   std::vector<float>(static_cast<size_t>(numSamples))) {
    for (auto& channel : inputStore_) inputChannels_.push_back(channel.data());
    if (inPlace) {
        // Both buses now share the same samples, so writing output()[i] overwrites input()[i];
        // outputStore_ stays empty.
        outputChannels_ = inputChannels_;
    } else {
        for (auto& channel : outputStore_) outputChannels_.push_back(channel.data());
    }

    inputBus.numChannels = numChannels;
    inputBus.channelBuffers32 = inputChannels_.data();
    outputBus.numChannels = numChannels;
    outputBus.channelBuffers32 = outputChannels_.data();

    data.processMode = Steinberg_Vst_ProcessModes_kRealtime;
    data.symbolicSampleSize = Steinberg_Vst_SymbolicSampleSizes_kSample32;
    data.numSamples = numSamples;
    data.numInputs = 1;
    data.numOutputs = 1;
    data.inputs = &inputBus;
    data.outputs = &outputBus;
}

void ProcessBlock::setNumSamples(int32_t numSamples) {
    assert(numSamples <= capacity_);
    data.numSamples = numSamples;
}

void ProcessBlock::setParameterChanges(ParameterChanges* changes) {
    // Only a pointer is kept, so the caller's list must outlive the process call.
    data.inputParameterChanges = changes != nullptr ? changes->asInterface() : nullptr;
}

}  // namespace vthost
