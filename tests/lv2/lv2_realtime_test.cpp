// No heap traffic inside run: every heap call made while run is running is
// counted (heap_counter.h), over control values in and out of range, in
// place and apart, and with the input disconnected.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "heap_counter.h"
#include "lv2_module.h"

namespace vtlv2 {
namespace {

TEST(Lv2Realtime, RunNeverTouchesTheHeap) {
    Lv2Module module;
    ASSERT_NE(module.descriptor(), nullptr) << module.error();
    // The module's heap calls reach the counter: instantiate allocates.
    vthost::heapCountStart();
    Instance instance(module.descriptor(), 48000);
    ASSERT_GE(vthost::heapCountStop(), 2);
    ASSERT_TRUE(instance);

    std::vector<float> in(512, 0.25f), out(512);
    float control = 0.0f;
    instance.connect(kPortIn, in.data());
    instance.connect(kPortOut, out.data());
    instance.connect(kPortDelay, &control);
    instance.activate();
    const float controls[] = {250.0f, 0.0f, std::numeric_limits<float>::quiet_NaN(), 2000.0f, -5.0f, 12.3f};
    for (int round = 0; round < 24; ++round) {
        control = controls[round % 6];
        if (round == 8) instance.connect(kPortOut, in.data());  // in place from here on
        if (round == 16) instance.connect(kPortIn, nullptr);    // the silence path
        vthost::heapCountStart();
        instance.run(512);
        EXPECT_EQ(vthost::heapCountStop(), 0) << "round " << round;
    }
}

}  // namespace
}  // namespace vtlv2
