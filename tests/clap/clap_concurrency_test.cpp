// State calls on the main thread while another thread processes: the two
// meet only in atomics and neither waits. Also run under the thread
// sanitizer.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "clap_plugin_driver.h"
#include "table_record.h"

namespace vtclap {
namespace {

// Loads, flushes, saves and value queries on the main thread while another
// thread processes with automation, until each side has made a few
// thousand calls: no torn value, and the last load wins once the audio
// thread takes it up.
TEST(ClapConcurrency, StateCallsWhileProcessing) {
    ClapPlugin p;
    ASSERT_TRUE(p.ok()) << p.error();
    ASSERT_TRUE(p.activate(48000, 256));
    const size_t recordSize = vttable::recordOf(vttable::defaults()).size();
    std::atomic<bool> stop{false};
    std::atomic<int> blocks{0};
    std::thread audio([&] {
        std::vector<float> in = testSignal(256, 2), out(256);
        InputEvents events;
        for (int i = 0; !stop.load(); ++i) {
            events.clear();
            events.paramValue(static_cast<uint32_t>(i % 256), (i % 2) ? 10.0 : 20.0);
            p.process(in.data(), out.data(), 256, &events);
            blocks += 1;
        }
    });
    for (int i = 0; i < 3000 || blocks.load() < 3000; ++i) {
        const float ms = static_cast<float>(100 + i % 7);
        if (i % 2) {
            ASSERT_TRUE(p.load(recordOf(ms)));
        } else {
            p.flushValue(ms);
        }
        const double v = p.value();
        EXPECT_TRUE(v == 10.0 || v == 20.0 || (v >= 100.0 && v <= 106.0)) << v;
        EXPECT_EQ(p.saved().size(), recordSize);
    }
    stop = true;
    audio.join();
    ASSERT_TRUE(p.load(recordOf(321)));
    p.run(std::vector<float>(16));
    EXPECT_EQ(p.value(), 321.0);
}

}  // namespace
}  // namespace vtclap
