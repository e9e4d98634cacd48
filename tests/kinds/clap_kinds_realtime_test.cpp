// No heap traffic on the audio thread of the kinds build's CLAP plug-in:
// process with every channel, events for every row and the meter's output
// events (taken or refused by the host's list), flush and reset make no heap
// call. This executable replaces the C heap's entry points
// (tests/host/heap_counter.cpp); the loaded plug-in binds to them too.
#include <gtest/gtest.h>

#include <vector>

#include "heap_counter.h"
#include "kinds_clap_plugin.h"
#include "test_signal.h"

namespace vtkinds {
namespace {

template <class F>
long heapCallsDuring(F&& f) {
    vthost::heapCountStart();
    f();
    return vthost::heapCountStop();
}

// An output list that counts, and takes every other event: a host's list
// may be full.
struct CountingList {
    CountingList() : list{this, push} {}
    static bool push(const clap_output_events* l, const clap_event_header*) {
        auto* self = static_cast<CountingList*>(l->ctx);
        return ++self->tries % 2 == 0;
    }
    clap_output_events list;
    long tries = 0;
};

TEST(KindsClapRealtime, AudioThreadCallsNeverTouchTheHeap) {
    KindsClap p;
    ASSERT_TRUE(p.ok()) << p.error();
    ASSERT_TRUE(p.activate(48000, 512));
    ASSERT_EQ(p.portChannels(false), uint32_t(kChannels));

    // Every buffer, table and list made before counting starts.
    std::vector<std::vector<float>> signal;
    for (int c = 0; c < kChannels; ++c) signal.push_back(vthost::testSignal(512, uint32_t(c + 1)));
    std::vector<std::vector<float>> out(kChannels, std::vector<float>(512));
    std::vector<float*> inTable, outTable;
    for (int c = 0; c < kChannels; ++c) {
        inTable.push_back(signal[c].data());
        outTable.push_back(out[c].data());
    }
    clap_audio_buffer in{inTable.data(), nullptr, uint32_t(kChannels), 0, 0};
    clap_audio_buffer outBuffer{outTable.data(), nullptr, uint32_t(kChannels), 0, 0};
    vtclap::InputEvents events, silentEvents;
    for (int row = 0; row < kRowCount; ++row)
        events.paramValue(uint32_t(40 * row), parameterPlainFromNormalized(kRows[row], 0.7), kRows[row].id);
    // Loud, then silent blocks, so that the meter changes from block to block.
    silentEvents.paramValue(0, kRows[kGain].minimum, kRows[kGain].id);
    CountingList pushed;
    for (int round = 0; round < 20; ++round) {
        const vtclap::InputEvents& list = round % 2 ? silentEvents : events;
        const clap_process block{-1, 512, nullptr, &in, &outBuffer, 1, 1, list.list(), &pushed.list};
        EXPECT_EQ(heapCallsDuring([&] { p.plugin->process(p.plugin, &block); }), 0) << "round " << round;
        EXPECT_EQ(heapCallsDuring([&] { p.params->flush(p.plugin, events.list(), &pushed.list); }), 0);
        EXPECT_EQ(heapCallsDuring([&] { p.plugin->reset(p.plugin); }), 0);
    }
    EXPECT_GT(pushed.tries, 0) << "the meter moved and was sent";
}

}  // namespace
}  // namespace vtkinds
