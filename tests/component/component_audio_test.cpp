// The component's audio: silence until both buses are active at activation,
// output equal to the delay line run directly, the points a block applies,
// activation clearing history, the delay surviving a new rate, the tail, and
// the floating-point control bits around the call.
#include <gtest/gtest.h>
#include <string.h>

#include <cmath>
#include <limits>
#include <tuple>

#include "component_fixture.h"
#include "delay_reference.h"
#include "float_control.h"

namespace vtcomponent {
namespace {

using vtref::DelayReference;

using AudioTest = ComponentTest;

bool allZero(const std::vector<float>& y) {
    return std::all_of(y.begin(), y.end(), [](float v) { return v == 0.0f; });
}

std::vector<float> impulse(size_t n, size_t at = 0) {
    std::vector<float> x(n, 0.0f);
    x[at] = 1.0f;
    return x;
}

// Where an impulse came out: the index of the largest sample, or -1 for
// silence. (Most delays in ms carry a tiny fractional residue in samples, so
// the next sample holds a trace of it.)
long impulseAt(const std::vector<float>& y) {
    long at = -1;
    float peak = 0.0f;
    for (size_t i = 0; i < y.size(); ++i)
        if (std::fabs(y[i]) > peak) {
            peak = std::fabs(y[i]);
            at = static_cast<long>(i);
        }
    return at;
}

void expectSameBits(const std::vector<float>& got, const std::vector<float>& want, const std::string& what) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i)
        ASSERT_EQ(memcmp(&got[i], &want[i], sizeof(float)), 0)
            << what << ": sample " << i << " is " << got[i] << ", want " << want[i];
}

// A list with one "Delay" queue carrying one point at offset 0.
struct DelayChange {
    explicit DelayChange(double normalized, int32_t offset = 0) {
        changes.addQueue(kDelayId).addPoint(offset, normalized);
    }
    vthost::ParameterChanges changes;
};

TEST_P(AudioTest, SilenceUnlessBothBusesWereActiveAtActivation) {
    struct Case {
        const char* what;
        Steinberg_TBool in, out;
        bool busesAfterActivation;
        bool sounds;
    } cases[] = {
        {"no activateBus", 0, 0, false, false},
        {"input only", 1, 0, false, false},
        {"output only", 0, 1, false, false},
        {"both, after setActive", 1, 1, true, false},
        {"both, state 2 counts as on", 2, 2, false, true},
    };
    const std::vector<float> x = testSignal(256);
    for (const Case& k : cases) {
        Component plugin(GetParam());
        ASSERT_TRUE(plugin.ok());
        ASSERT_EQ(plugin.initialize(), Steinberg_kResultOk);
        ASSERT_EQ(plugin.setup(48000), Steinberg_kResultOk);
        if (!k.busesAfterActivation) plugin.activateBuses(k.in, k.out);
        ASSERT_EQ(plugin.setActive(1), Steinberg_kResultOk);
        if (k.busesAfterActivation) plugin.activateBuses(k.in, k.out);
        // The output holds garbage before the call: silence must be written.
        vthost::ProcessBlock block(256);
        std::copy(x.begin(), x.end(), block.input());
        std::fill(block.output(), block.output() + 256, 7.0f);
        ASSERT_EQ(plugin.process(block), Steinberg_kResultOk);
        std::vector<float> y(block.output(), block.output() + 256);
        if (k.sounds)
            expectSameBits(y, DelayReference(48000.0f, vttable::kDelayDefaultMs).run(x), k.what);
        else
            EXPECT_TRUE(allZero(y)) << k.what;
    }
}

TEST_P(AudioTest, DeactivatingABusTakesEffectAtTheNextActivation) {
    ASSERT_TRUE(plugin->start(48000));
    plugin->activateBuses(1, 0);
    const std::vector<float> x = testSignal(64);
    expectSameBits(plugin->run(x), DelayReference(48000.0f, vttable::kDelayDefaultMs).run(x), "still active");
    ASSERT_EQ(plugin->setActive(1), Steinberg_kResultOk);
    EXPECT_TRUE(allZero(plugin->run(x)));
}

// Sample rate, delay in ms, block size, in place.
using DelayCase = std::tuple<const char*, double, double, int, bool>;
class DelayedOutputTest : public ::testing::TestWithParam<DelayCase> {};

TEST_P(DelayedOutputTest, EqualsTheDelayLineRunDirectly) {
    const auto [bundle, rate, normalizedDelay, blockSize, inPlace] = GetParam();
    Component plugin(bundle);
    ASSERT_TRUE(plugin.ok());
    ASSERT_TRUE(plugin.start(rate));
    const float ms = vttable::storedMsFromNormalized(normalizedDelay);
    DelayReference reference(static_cast<float>(rate), ms);
    const size_t total = static_cast<size_t>(reference.delaySamples()) + 1500;
    const std::vector<float> x = testSignal(total, static_cast<uint32_t>(blockSize));

    DelayChange change(normalizedDelay);
    std::vector<float> got, want;
    for (size_t start = 0; start < total; start += static_cast<size_t>(blockSize)) {
        const size_t n = std::min(total - start, static_cast<size_t>(blockSize));
        std::vector<float> in(x.begin() + static_cast<long>(start), x.begin() + static_cast<long>(start + n));
        vthost::ProcessBlock block(static_cast<int32_t>(n), 1, inPlace);
        std::copy(in.begin(), in.end(), block.input());
        block.setParameterChanges(start == 0 ? &change.changes : nullptr);
        ASSERT_EQ(plugin.process(block), Steinberg_kResultOk);
        got.insert(got.end(), block.output(), block.output() + n);
        std::vector<float> ref = reference.run(in);
        want.insert(want.end(), ref.begin(), ref.end());
    }
    expectSameBits(got, want, "delayed output");
}

std::string delayCaseName(const ::testing::TestParamInfo<DelayCase>& info) {
    const DelayCase& c = info.param;
    return std::string(std::get<0>(c)) + "_" + std::to_string(static_cast<int>(std::get<1>(c))) + "Hz_" +
           std::to_string(static_cast<int>(std::get<2>(c) * 10000)) + "e4_block" +
           std::to_string(std::get<3>(c)) + (std::get<4>(c) ? "_inplace" : "");
}

INSTANTIATE_TEST_SUITE_P(
    Editions, DelayedOutputTest,
    ::testing::Combine(::testing::ValuesIn(kBundles), ::testing::Values(22050.0, 44100.0, 48000.0, 96000.0),
                       // the minimum, 1, 10.5, 333.3 thousandths of the range, the maximum
                       ::testing::Values(0.0, 0.001, 0.0105, 0.3333, 1.0), ::testing::Values(1, 64, 511),
                       ::testing::Values(false, true)),
    delayCaseName);

// At 1000 Hz one ms is one sample, so the delay a block ran with shows
// directly. Each row: one queue's points in the first block, and the delay
// in ms that block and the next one must run with. The delay starts at the
// minimum + 3 ms, and a, b, c are the minimum + 5, 10, 20 ms.
TEST_P(AudioTest, PointsBeforeAndAfterTheBlockWithClamps) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const float kMax = vttable::storedMs(vttable::kDelayMaxMs),
                kMin = vttable::storedMs(vttable::kDelayMinMs);
    const float m = static_cast<float>(vttable::kDelayMinMs);
    const float start = m + 3, a = m + 5, b = m + 10, c = m + 20;
    struct Row {
        const char* what;
        std::vector<vthost::QueuePoint> points;
        Steinberg_Vst_ParamID id;
        float first, second;
    } rows[] = {
        {"(0: a)", {{0, normalizedMs(a)}}, kDelayId, a, a},
        {"(0: a), (64: b)", {{0, normalizedMs(a)}, {64, normalizedMs(b)}}, kDelayId, a, b},
        {"(32: a)", {{32, normalizedMs(a)}}, kDelayId, start, a},
        {"(0: a), (16: b), (48: c)",
         {{0, normalizedMs(a)}, {16, normalizedMs(b)}, {48, normalizedMs(c)}},
         kDelayId,
         a,
         c},
        {"(-5: a)", {{-5, normalizedMs(a)}}, kDelayId, start, start},
        {"offset past the block", {{100, normalizedMs(a)}}, kDelayId, start, a},
        {"1.5 clamps to the maximum", {{0, 1.5}}, kDelayId, kMax, kMax},
        {"-0.2 clamps to the minimum", {{0, -0.2}}, kDelayId, kMin, kMin},
        {"NaN before is no change", {{0, nan}}, kDelayId, start, start},
        {"NaN after is no change", {{0, normalizedMs(a)}, {10, nan}}, kDelayId, a, a},
        {"another parameter's queue", {{0, normalizedMs(a)}}, 7, start, start},
    };
    for (const Row& row : rows) {
        Component plugin(GetParam());
        ASSERT_TRUE(plugin.ok());
        ASSERT_TRUE(plugin.start(1000));
        DelayChange first(normalizedMs(start));
        plugin.run(std::vector<float>(64), &first.changes);

        vthost::ParameterChanges changes;
        vthost::ParamValueQueue& queue = changes.addQueue(row.id);
        for (const vthost::QueuePoint& point : row.points) queue.addPoint(point.sampleOffset, point.value);
        const std::vector<float> x = testSignal(64 + static_cast<size_t>(vttable::kDelayMaxMs) + 100);
        DelayReference reference(1000.0f, start);
        reference.run(std::vector<float>(64));
        reference.setMs(row.first);
        std::vector<float> firstIn(x.begin(), x.begin() + 64), secondIn(x.begin() + 64, x.end());
        expectSameBits(plugin.run(firstIn, &changes), reference.run(firstIn), row.what);
        reference.setMs(row.second);
        expectSameBits(plugin.run(secondIn), reference.run(secondIn), row.what);
        // The value the audio thread applied is what a save finds.
        EXPECT_EQ(plugin.savedState(), vttable::recordWithDelay(row.second)) << row.what;
    }
}

TEST_P(AudioTest, FailingOrEmptyQueuesAreSkippedAndTheOthersRead) {
    ASSERT_TRUE(plugin->start(1000));
    vthost::ParameterChanges changes;
    changes.addQueue(kDelayId).addPoint(0, normalizedMs(2)).failGetPoint();
    changes.addQueue(kDelayId).reportPointCount(0);
    changes.addQueue(kDelayId).addPoint(0, normalizedMs(4)).reportPointCount(-3);
    changes.addQueue(kDelayId).addPoint(0, normalizedMs(9));
    changes.addQueue(kDelayId).addPoint(0, normalizedMs(8));
    changes.nullQueueAt(4);
    EXPECT_EQ(impulseAt(plugin->run(impulse(64), &changes)), 9);

    vthost::ParameterChanges negativeCount;
    negativeCount.addQueue(kDelayId).addPoint(0, normalizedMs(5));
    negativeCount.reportParameterCount(-1);
    EXPECT_EQ(impulseAt(plugin->run(impulse(64), &negativeCount)), 9);
}

// The host's objects are asked only what the call needs: an empty list once
// for its count, a queue with one point once each for its id, its count and
// that point, and the last point of a longer queue once more.
TEST_P(AudioTest, ParameterListsAreAskedOnlyWhatTheCallNeeds) {
    ASSERT_TRUE(plugin->start(48000));
    vthost::ParameterChanges empty;
    plugin->run(impulse(64), &empty);
    EXPECT_EQ(empty.getParameterCountCalls, 1);
    EXPECT_EQ(empty.getParameterDataCalls, 0);

    const struct {
        std::vector<int32_t> offsets;
        int pointCalls;
    } cases[] = {{{0}, 1}, {{16}, 1}, {{0, 8, 16}, 2}};
    for (const auto& c : cases) {
        vthost::ParameterChanges changes;
        vthost::ParamValueQueue& queue = changes.addQueue(kDelayId);
        for (int32_t offset : c.offsets) queue.addPoint(offset, 0.25);
        plugin->run(impulse(64), &changes);
        EXPECT_EQ(changes.getParameterCountCalls, 1);
        EXPECT_EQ(changes.getParameterDataCalls, 1);
        EXPECT_EQ(queue.getParameterIdCalls, 1);
        EXPECT_EQ(queue.getPointCountCalls, 1);
        EXPECT_EQ(queue.getPointCalls, c.pointCalls) << c.offsets.size() << " points";
    }
}

TEST_P(AudioTest, SecondActivationClearsTheHistory) {
    ASSERT_TRUE(plugin->start(48000));
    DelayChange change(normalizedMs(10));  // 480 samples
    EXPECT_TRUE(allZero(plugin->run(impulse(256), &change.changes)));
    ASSERT_EQ(plugin->setActive(1), Steinberg_kResultOk);
    EXPECT_TRUE(allZero(plugin->run(std::vector<float>(512))));

    // Without the second activation the impulse comes out 480 samples later.
    Component control(GetParam());
    ASSERT_TRUE(control.start(48000));
    DelayChange again(normalizedMs(10));
    control.run(impulse(256), &again.changes);
    EXPECT_EQ(impulseAt(control.run(std::vector<float>(512))), 480 - 256);
}

TEST_P(AudioTest, NewSampleRateKeepsTheDelayInSeconds) {
    ASSERT_TRUE(plugin->start(44100));
    DelayChange change(normalizedMs(250));
    EXPECT_EQ(impulseAt(plugin->run(impulse(12100), &change.changes)), 11025);
    ASSERT_EQ(plugin->setActive(0), Steinberg_kResultOk);
    ASSERT_EQ(plugin->setup(48000), Steinberg_kResultOk);
    ASSERT_EQ(plugin->setActive(1), Steinberg_kResultOk);
    EXPECT_EQ(impulseAt(plugin->run(impulse(12100))), 12000);
    // A new rate while active reaches the effect only at the next activation.
    ASSERT_EQ(plugin->setup(44100), Steinberg_kResultOk);
    EXPECT_EQ(impulseAt(plugin->run(impulse(12100))), 12000);
    ASSERT_EQ(plugin->setActive(1), Steinberg_kResultOk);
    EXPECT_EQ(impulseAt(plugin->run(impulse(12100))), 11025);
}

// Points of the table's other rows (none in a table of the delay row alone)
// are stored and saved, limited to each row's range, and leave the sound to
// the delay row: the core ignores them.
// The other rows' points are stored, and sound as the same values restored
// from a state do: whether a core uses a row or ignores it, its automation
// and its saved state reach it alike.
TEST_P(AudioTest, OtherRowsPointsAreSavedAndSoundAsTheirState) {
    for (double normalized : {0.75, 1.5, -0.5}) {
        SCOPED_TRACE(normalized);
        Component automated(GetParam()), restored(GetParam());
        ASSERT_TRUE(automated.start(1000));
        ASSERT_TRUE(restored.start(1000));
        std::vector<float> values = vttable::defaults();
        vthost::ParameterChanges changes;
        for (int i = 0; i < dataParameterCount; ++i) {
            if (i == delayRowIndex) continue;
            const parameterDef& row = dataParameters[i];
            changes.addQueue(row.id).addPoint(0, normalized);
            values[i] = static_cast<float>(
                parameterPlainFromHostValue(row, parameterPlainFromNormalized(row, normalized)));
        }
        ASSERT_EQ(restored.restoreRecord(vttable::recordOf(values)), Steinberg_kResultOk);
        const std::vector<float> x = testSignal(256);
        expectSameBits(automated.run(x, &changes), restored.run(x), "other rows' points");
        EXPECT_EQ(automated.savedState(), vttable::recordOf(values));
    }
}

TEST_P(AudioTest, ChangeWhileSilentIsHeardAfterTheNextActivation) {
    ASSERT_EQ(plugin->initialize(), Steinberg_kResultOk);
    ASSERT_EQ(plugin->setup(1000), Steinberg_kResultOk);
    ASSERT_EQ(plugin->setActive(1), Steinberg_kResultOk);
    DelayChange change(normalizedMs(25));
    EXPECT_TRUE(allZero(plugin->run(impulse(64), &change.changes)));
    plugin->activateBuses();
    ASSERT_EQ(plugin->setActive(1), Steinberg_kResultOk);
    EXPECT_EQ(impulseAt(plugin->run(impulse(64))), 25);
}

TEST_P(AudioTest, TailIsTheDelayMemoryAtTheActivatedRate) {
    auto tail = [&] { return plugin->p().getTailSamples(plugin->processor); };
    ASSERT_EQ(plugin->initialize(), Steinberg_kResultOk);
    EXPECT_EQ(tail(), 0u);
    ASSERT_EQ(plugin->setActive(1), Steinberg_kResultOk);
    EXPECT_EQ(tail(), 0u) << "activated at 0 Hz";
    struct Case {
        double rate;
        uint32_t samples;  // for the shipped 1000 ms; the table's maximum sets them
    } cases[] = {{48000, 48001}, {44100, 44101}, {44100.5, 44102}, {8000, 8001}};
    // One sample per sample of the line's memory, sized from the delay row.
    auto memory = [](double rate) { return vtref::delayMemorySamples(static_cast<float>(rate)); };
    for (const Case& k : cases) {
        ASSERT_EQ(plugin->setup(k.rate), Steinberg_kResultOk);
        ASSERT_EQ(plugin->setActive(1), Steinberg_kResultOk);
        EXPECT_EQ(tail(), memory(k.rate)) << k.rate;
        if (vttable::kDelayMaxMs == 1000.0) {
            EXPECT_EQ(tail(), k.samples) << k.rate;
        }
    }
    ASSERT_EQ(plugin->setup(96000), Steinberg_kResultOk);
    EXPECT_EQ(tail(), memory(8000)) << "the rate counts from the next activation";
}

// --- floating-point control ---

struct floatState {
    uint64_t control;
    uint64_t flags;
};

// One process call with the thread's control set to control and its
// exception flags cleared just before it; both just after.
floatState processWithControl(Component& plugin, vthost::ProcessBlock& block, uint64_t control) {
    const floatState saved{vthost::floatControl(), vthost::floatFlags()};
    vthost::setFloatControl(control);
    vthost::setFloatFlags(0);
    plugin.process(block);
    const floatState after{vthost::floatControl(), vthost::floatFlags()};
    vthost::setFloatControl(saved.control);
    vthost::setFloatFlags(saved.flags);
    return after;
}

TEST_P(AudioTest, FlushBitsAreSetDuringTheCallAndRestoredAfter) {
    ASSERT_TRUE(plugin->start(48000));
    DelayChange none(normalizedMs(0));
    plugin->run(std::vector<float>(16), &none.changes);
    const uint64_t base = vthost::floatControl() & ~vthost::kFlushBits;
    for (uint64_t bits : vthost::kFlushModes) {
        vthost::ProcessBlock block(16);
        // A denormal input at delay 0 comes out as zero only when it is
        // flushed during the call.
        for (int i = 0; i < 16; ++i) block.input()[i] = std::numeric_limits<float>::denorm_min() * (i + 1);
        const floatState after = processWithControl(*plugin, block, base | bits);
        EXPECT_EQ(after.control & vthost::kFlushBits, bits) << "entry bits " << bits;
        EXPECT_EQ(after.control & ~vthost::kFlushBits, base) << "other control bits untouched";
        for (int i = 0; i < 16; ++i) ASSERT_EQ(block.output()[i], 0.0f) << "entry bits " << bits;
    }
}

// Also from a thread that already flushes, where the call leaves the
// register alone.
TEST_P(AudioTest, ExceptionFlagRaisedDuringTheBlockStaysRaised) {
    ASSERT_TRUE(plugin->start(48000));
    // At the shortest delay, with a block long enough that the infinity
    // comes out of the line within it.
    DelayChange shortest(normalizedMs(vttable::kDelayMinMs));
    const int32_t n = 16 + static_cast<int32_t>(48.0 * vttable::kDelayMinMs);
    plugin->run(std::vector<float>(static_cast<size_t>(n)), &shortest.changes);
    const uint64_t base = vthost::floatControl() & ~vthost::kFlushBits;
    for (uint64_t clean : {base, base | vthost::kFlushBits}) {
        vthost::ProcessBlock quiet(n);
        floatState after = processWithControl(*plugin, quiet, clean);
        EXPECT_EQ(after.control, clean);
        EXPECT_EQ(after.flags, 0u);
        vthost::ProcessBlock block(n);
        block.input()[3] = std::numeric_limits<float>::infinity();  // 0 * (0 - inf) is invalid
        after = processWithControl(*plugin, block, clean);
        EXPECT_EQ(after.control, clean);
        EXPECT_EQ(after.flags, vthost::kInvalidFlag);
    }
}

INSTANTIATE_TEST_SUITE_P(Editions, AudioTest, ::testing::ValuesIn(kBundles), bundleTestName);

}  // namespace
}  // namespace vtcomponent
