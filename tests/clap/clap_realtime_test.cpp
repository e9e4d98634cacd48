// No heap traffic on the audio thread: process (with events, in every
// buffer case), flush and reset make no heap call, while activation does.
// This executable replaces the C heap's entry points (tests/host/heap_counter.cpp);
// the loaded plug-in binds to them too.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <vector>

#include "clap_plugin_driver.h"
#include "table_record.h"
#include "heap_counter.h"

namespace vtclap {
namespace {

// The heap calls made during f().
template <class F>
long heapCallsDuring(F&& f) {
    vthost::heapCountStart();
    f();
    return vthost::heapCountStop();
}

TEST(ClapRealtime, AudioThreadCallsNeverTouchTheHeap) {
    ASSERT_EQ(heapCallsDuring([] {
                  void* volatile block = malloc(16);
                  free(block);
              }),
              2)
        << "the counter counts";
    ClapPlugin p;
    ASSERT_TRUE(p.ok()) << p.error();
    ASSERT_GE(heapCallsDuring([&] { ASSERT_TRUE(p.plugin->activate(p.plugin, 48000, 1, 512)); }), 1)
        << "the plug-in's own heap calls are seen";
    ASSERT_TRUE(p.plugin->start_processing(p.plugin));
    p.active = true;

    std::vector<float> in = testSignal(512), out(512);
    InputEvents events;
    events.paramValue(0, 1.5);
    events.paramValue(100, 250);
    events.paramMod(200, 3);
    events.paramValue(300, 0.25, kUnknownId);
    OutputEvents outEvents;
    for (int round = 0; round < 20; ++round) {
        if (round == 5) {
            ASSERT_TRUE(p.load(recordOf(700)));  // taken up by the next block
        }
        EXPECT_EQ(
            heapCallsDuring([&] { p.process(in.data(), out.data(), 512, round % 2 ? &events : nullptr); }), 0)
            << "round " << round;
        EXPECT_EQ(heapCallsDuring([&] { p.process(in.data(), in.data(), 512, &events); }), 0) << "in place";
        EXPECT_EQ(heapCallsDuring([&] { p.process(nullptr, out.data(), 512, &events); }), 0)
            << "silence path";
        EXPECT_EQ(heapCallsDuring([&] { p.params->flush(p.plugin, events.list(), outEvents.list()); }), 0);
        EXPECT_EQ(heapCallsDuring([&] { p.plugin->reset(p.plugin); }), 0);
    }
}

}  // namespace
}  // namespace vtclap
