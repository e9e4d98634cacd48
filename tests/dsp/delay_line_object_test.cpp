// What only the object-wrapper edition has: the object is constructed in raw
// storage and reaches its channel state through its own reference table.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "delay_effect.h"

TEST(delayLineObject, constructedInDirtyStorageRefersToItsOwnState) {
    void* storage = std::malloc(sizeof(delayEffect));
    std::memset(storage, 0xA5, sizeof(delayEffect));  // what an unconstructed record may hold
    delayEffect* effect = static_cast<delayEffect*>(storage);

    // The second round initializes the same bytes again after delayEffectFini, so state left by
    // the first round would show up in the checks right after init.
    for (int round = 0; round < 2; ++round) {  // initialize, terminate, initialize
        delayEffectInit(effect);
        EXPECT_EQ(effect->delayStateRefs[0], &effect->delayStates[0]);
        EXPECT_EQ(effect->delayCoeffs.delay, 0.0f);
        EXPECT_FALSE(effect->delayCoeffs.delayChanged);

        // 2 ms at 1000 Hz is 2 samples, so the four inputs come out as 0, 0, 1, 2; the zeros also
        // need the reset to have cleared the ring.
        delayEffectSetParameter(effect, delayEffectParamDelay, 2.0f);
        delayEffectSetSampleRate(effect, 1000.0f);
        std::vector<float> mem(delayEffectMemReq(effect) / sizeof(float));
        delayEffectMemSet(effect, mem.data());
        delayEffectReset(effect);
        float io[4] = {1.0f, 2.0f, 3.0f, 4.0f};
        // Input and output share one array, so each sample must be read before its slot is
        // overwritten.
        float* y = io;
        const float* x = io;
        delayEffectProcess(effect, &x, &y, 4);
        EXPECT_EQ(io[0], 0.0f);
        EXPECT_EQ(io[1], 0.0f);
        EXPECT_EQ(io[2], 1.0f);
        EXPECT_EQ(io[3], 2.0f);
        EXPECT_EQ(effect->delayStates[0].writeIndex, 4u);  // written back through the reference
        delayEffectFini(effect);
    }
    std::free(storage);
}

TEST(delayLineObject, channelsShareOneDelayInOneBlock) {
    delayLineObject<2> object(1.0f, 0);
    object.setParameter(0, 1.0f);
    object.setSampleRate(1000.0f);
    // One second at 1000 Hz takes 1001 slots, and each of the two channels has its own ring.
    EXPECT_EQ(object.memReq(), 2 * 1001 * sizeof(float));
    std::vector<float> mem(object.memReq() / sizeof(float), -1.0f);
    object.memSet(mem.data());
    object.reset();
    // The rings lie back to back, the second starting 1001 floats in.
    EXPECT_EQ(object.delayStates[1].buffer, mem.data() + 1001);
    float left[2] = {1.0f, 2.0f}, right[2] = {5.0f, 6.0f};
    float* io[2] = {left, right};
    // The channels carry different values, so a mixed-up ring would show.
    object.process(io, io, 2);
    EXPECT_EQ(left[1], 1.0f);
    EXPECT_EQ(right[1], 5.0f);
}
