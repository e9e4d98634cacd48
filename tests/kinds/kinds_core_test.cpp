// The kinds test core linked directly and driven through the contract of
// effect_core.h as the effect host drives it, for what the formats' entries
// do not reach while they give it one channel: both channels under every
// routing, in place and in pieces, the peak it gives back, and its memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "effect_core.h"
#include "kinds_reference.h"
#include "test_signal.h"

namespace vtkinds {
namespace {

constexpr float kRate = 44100.0f;

// One core with its memory, every row at its default, then the settings.
class Core {
  public:
    explicit Core(const Settings& s) {
        effectCoreInit(core());
        for (int row = 0; row < kRowCount; ++row)
            effectCoreSetParameter(core(), row, static_cast<float>(kRows[row].defaultValue));
        effectCoreSetRate(core(), kRate);
        mem_ = std::malloc(static_cast<size_t>(effectCoreMemReq(core())));
        effectCoreMemSet(core(), mem_);
        effectCoreReset(core());
        set(s);
    }
    ~Core() {
        effectCoreFini(core());
        std::free(mem_);
    }
    Core(const Core&) = delete;
    Core& operator=(const Core&) = delete;

    void set(const Settings& s) {
        effectCoreSetParameter(core(), kCutoff, s.cutoff);
        effectCoreSetParameter(core(), kGain, s.gainDb);
        effectCoreSetParameter(core(), kTrim, s.trimDb);
        effectCoreSetParameter(core(), kOffset, static_cast<float>(s.offset));
        effectCoreSetParameter(core(), kRouting, static_cast<float>(s.routing));
        effectCoreSetParameter(core(), kBypass, s.bypass ? 1.0f : 0.0f);
    }
    // x through the core in pieces of `piece` frames, in place or into
    // other buffers, under the flush every format opens.
    Channels run(const Channels& x, size_t piece, bool inPlace) {
        const denormalFlushScope flush;
        Channels in = x;
        Channels out(x.size(), std::vector<float>(x[0].size(), -1.0f));
        Channels& y = inPlace ? in : out;
        // An empty input still makes one call, of no frames.
        size_t at = 0;
        do {
            const size_t n = std::min(piece, x[0].size() - at);
            std::vector<const float*> from;
            std::vector<float*> to;
            for (size_t c = 0; c < x.size(); ++c) {
                from.push_back(in[c].data() + at);
                to.push_back(y[c].data() + at);
            }
            effectCoreProcess(core(), from.data(), to.data(), static_cast<int>(x.size()), n);
            at += n;
        } while (at < x[0].size());
        return y;
    }
    effectCore* core() { return reinterpret_cast<effectCore*>(record_); }

  private:
    alignas(effectCoreRecordAlign) unsigned char record_[effectCoreRecordBytes];
    void* mem_ = nullptr;
};

Channels stereo(size_t n) {
    Channels x{vthost::testSignal(n, 3), vthost::testSignal(n, 4)};
    for (float& v : x[1]) v *= 0.25f;
    return x;
}

// Every routing with and without bypass, whole, in place and in uneven
// pieces: the output is the rules' bit for bit.
TEST(KindsCoreUnit, BothChannelsFollowTheRules) {
    const Channels x = stereo(1000);
    for (int routing : {kNormal, kSwap, kMono}) {
        for (bool bypass : {false, true}) {
            for (size_t piece : {size_t(1000), size_t(37)}) {
                for (bool inPlace : {false, true}) {
                    SCOPED_TRACE(std::string(parameterLabel(kRows[kRouting], routing)) +
                                 (bypass ? ", bypassed" : "") + ", pieces of " + std::to_string(piece) +
                                 (inPlace ? ", in place" : ""));
                    Settings s;
                    s.cutoff = 2500.0f;
                    s.gainDb = 3.0f;
                    s.trimDb = -1.5f;
                    s.offset = 11;
                    s.routing = routing;
                    s.bypass = bypass;
                    Core core(s);
                    EXPECT_EQ(core.run(x, piece, inPlace), reference(s, x, kRate));
                }
            }
        }
    }
}

// One channel given: every routing feeds it its own input. Channels past the
// second are given silence.
TEST(KindsCoreUnit, OneChannelAndMoreThanTwo) {
    const Channels x = stereo(300);
    for (int routing : {kNormal, kSwap, kMono}) {
        SCOPED_TRACE(parameterLabel(kRows[kRouting], routing));
        Settings s;
        s.routing = routing;
        Core mono(s);
        const Channels left{x[0]};
        Settings normal = s;
        normal.routing = kNormal;
        EXPECT_EQ(mono.run(left, 300, false), reference(normal, left, kRate));

        Core four(s);
        Channels wide = x;
        wide.push_back(x[0]);
        wide.push_back(x[1]);
        const Channels y = four.run(wide, 300, false);
        EXPECT_EQ(Channels(y.begin(), y.begin() + 2), reference(s, x, kRate));
        EXPECT_EQ(y[2], std::vector<float>(300, 0.0f));
        EXPECT_EQ(y[3], std::vector<float>(300, 0.0f));
    }
}

// The peak of the last piece over both channels, held at the row's maximum;
// a piece of no frames leaves it; a reset clears it and the history. Rows
// the core does not write give their defaults.
TEST(KindsCoreUnit, PeakAndReset) {
    Settings s;
    s.cutoff = static_cast<float>(kRows[kCutoff].maximum);
    s.offset = 0;
    Core core(s);
    EXPECT_EQ(effectCoreOutputParameter(core.core(), kPeak), kRows[kPeak].defaultValue);
    const Channels x = stereo(64);
    Channels y = core.run(x, 64, false);
    float peak = 0.0f;
    for (const auto& c : y)
        for (float v : c) peak = std::max(peak, std::fabs(v));
    EXPECT_EQ(effectCoreOutputParameter(core.core(), kPeak), peak);
    core.run(Channels(2), 64, false);
    EXPECT_EQ(effectCoreOutputParameter(core.core(), kPeak), peak) << "a piece of no frames";

    s.gainDb = static_cast<float>(kRows[kGain].maximum);
    s.trimDb = static_cast<float>(kRows[kTrim].maximum);
    core.set(s);
    core.run(x, 64, false);
    EXPECT_EQ(effectCoreOutputParameter(core.core(), kPeak), kRows[kPeak].maximum);
    for (int row = 0; row < kRowCount; ++row) {
        if (row != kPeak) {
            EXPECT_EQ(effectCoreOutputParameter(core.core(), row), float(kRows[row].defaultValue));
        }
    }

    effectCoreReset(core.core());
    EXPECT_EQ(effectCoreOutputParameter(core.core(), kPeak), 0.0f);
    s.offset = static_cast<int>(kRows[kOffset].maximum);
    core.set(s);
    const Channels silence(2, std::vector<float>(64, 0.0f));
    EXPECT_EQ(core.run(silence, 64, false), silence) << "the history is cleared";
}

// Memory for the longest offset on both channels, whatever the rate; the
// tail is that offset.
TEST(KindsCoreUnit, MemoryAndTail) {
    const uint32_t longest = static_cast<uint32_t>(kRows[kOffset].maximum);
    for (float rate : {8000.0f, 192000.0f}) {
        alignas(effectCoreRecordAlign) unsigned char record[effectCoreRecordBytes];
        effectCore* core = reinterpret_cast<effectCore*>(record);
        effectCoreInit(core);
        effectCoreSetRate(core, rate);
        EXPECT_EQ(effectCoreMemReq(core), uint64_t(kChannels) * (longest + 1) * sizeof(float));
        EXPECT_EQ(effectCoreTailSamples(core), longest);
        EXPECT_EQ(effectCoreLatencySamples(core), 0u);
        effectCoreFini(core);
    }
}

}  // namespace
}  // namespace vtkinds
