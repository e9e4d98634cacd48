// The kinds test build's effect core: the contract of effect_core.h for two
// channels, with every row of tests/kinds/parameters.json at work, so that a
// test hears whether each kind of row reaches the core. Its output is exact
// and follows from these rules, which the tests model:
//
//   source   routing Normal: x[c]; Swap: x[1 - c]; Mono: (x[0] + x[1]) * 0.5f
//   low-pass s[c] = s[c] + a * (source - s[c]), a = w / (1 + w),
//            w = kindsTwoPi * cutoff / rate (one pole, every step in float)
//   level    v = s[c] * g, g = float(10^((gain + trim) / 20)) (in double)
//   offset   out[c][i] = v of `offset` samples earlier (zeros before the history)
//   bypass   out[c][i] = x[c][i]; the filter and the delay run on beneath,
//            so the output after a bypass is what it would have been without
//   peak     the largest |out| of the last block over both channels,
//            limited to the peak row's maximum; 0 after a reset
//
// With one channel, Swap and Mono give that channel its own input; channels
// past the second get silence. Values arrive through the table's rule for
// host values (clamped, discrete rows snapped), so a value outside a row's
// range never reaches the arithmetic. Memory: (maximum offset + 1) samples per
// channel, whatever the rate; the tail is the maximum offset, the latency 0.
#include <math.h>
#include <string.h>

#include <new>

#include "effect_core.h"
#include "kinds_rows.h"

namespace {

constexpr float kindsTwoPi = 6.28318530718f;
// Samples of history per channel: the current one and kindsMaxOffset before it.
constexpr int kindsRingLength = kindsMaxOffset + 1;

}  // namespace

struct effectCore {
    float rate = 0.0f;
    float cutoff = 0.0f;
    float coefficient = 1.0f;  // a of the low-pass
    float gainDb = 0.0f;
    float trimDb = 0.0f;
    float gain = 1.0f;  // g from gainDb + trimDb
    int offset = 0;
    int routing = kindsRoutingNormal;
    bool bypass = false;
    float peak = 0.0f;
    float state[kindsChannels] = {};  // s of each channel's low-pass
    float* ring = nullptr;            // kindsRingLength samples per channel, channel after channel
    int writeIndex = 0;
};
static_assert(sizeof(effectCore) <= effectCoreRecordBytes, "the kinds core's record fits the host's room");
static_assert(alignof(effectCore) <= effectCoreRecordAlign,
              "the kinds core's record fits the host's alignment");

namespace {

// a = w / (1 + w), or 1 (no filtering) before a rate is known.
void updateCoefficient(effectCore* core) {
    if (!(core->rate > 0.0f)) {
        core->coefficient = 1.0f;
        return;
    }
    const float w = kindsTwoPi * core->cutoff / core->rate;
    core->coefficient = w / (1.0f + w);
}

void updateGain(effectCore* core) {
    const double db = static_cast<double>(core->gainDb + core->trimDb);
    core->gain = static_cast<float>(pow(10.0, db / 20.0));
}

// The input sample that feeds output channel c under the routing.
inline float routedSource(const float* x, int used, int c, int routing) {
    if (used < 2) return x[0];
    if (routing == kindsRoutingSwap) return x[1 - c];
    if (routing == kindsRoutingMono) return (x[0] + x[1]) * 0.5f;
    return x[c];
}

}  // namespace

void effectCoreInit(effectCore* core) {
    new (static_cast<void*>(core)) effectCore();
    updateCoefficient(core);
    updateGain(core);
}

void effectCoreFini(effectCore* core) { core->~effectCore(); }

void effectCoreSetRate(effectCore* core, float sampleRate) {
    core->rate = sampleRate;
    updateCoefficient(core);
}

uint64_t effectCoreMemReq(const effectCore*) {
    return static_cast<uint64_t>(kindsChannels) * kindsRingLength * sizeof(float);
}

void effectCoreMemSet(effectCore* core, void* mem) { core->ring = static_cast<float*>(mem); }

void effectCoreReset(effectCore* core) {
    if (core->ring) memset(core->ring, 0, static_cast<size_t>(effectCoreMemReq(core)));
    for (float& s : core->state) s = 0.0f;
    core->writeIndex = 0;
    core->peak = 0.0f;
}

void effectCoreSetParameter(effectCore* core, int row, float plain) {
    if (row < 0 || row >= dataParameterCount) return;
    const float value = static_cast<float>(parameterPlainFromHostValue(dataParameters[row], plain));
    if (row == kindsCutoffRow) {
        core->cutoff = value;
        updateCoefficient(core);
    } else if (row == kindsGainRow) {
        core->gainDb = value;
        updateGain(core);
    } else if (row == kindsTrimRow) {
        core->trimDb = value;
        updateGain(core);
    } else if (row == kindsOffsetRow) {
        core->offset = static_cast<int>(value);
    } else if (row == kindsRoutingRow) {
        core->routing = static_cast<int>(value);
    } else if (row == kindsBypassRow) {
        core->bypass = value >= 0.5f;
    }
}

void effectCoreProcess(effectCore* core, const float* const* in, float* const* out, int channels,
                       uint64_t n) {
    const int used = channels < kindsChannels ? channels : kindsChannels;
    const float a = core->coefficient;
    const float g = core->gain;
    float peak = 0.0f;
    for (uint64_t i = 0; i < n; ++i) {
        // Both inputs are read before either output is written: in and out may be the same arrays.
        float x[kindsChannels] = {};
        for (int c = 0; c < used; ++c) x[c] = in[c][i];
        int readIndex = core->writeIndex - core->offset;
        if (readIndex < 0) readIndex += kindsRingLength;
        for (int c = 0; c < used; ++c) {
            float& s = core->state[c];
            s = s + a * (routedSource(x, used, c, core->routing) - s);
            float* ring = core->ring + c * kindsRingLength;
            ring[core->writeIndex] = s * g;
            const float y = core->bypass ? x[c] : ring[readIndex];
            out[c][i] = y;
            const float magnitude = fabsf(y);
            if (magnitude > peak) peak = magnitude;
        }
        core->writeIndex = core->writeIndex + 1 == kindsRingLength ? 0 : core->writeIndex + 1;
    }
    for (int c = used; c < channels; ++c) memset(out[c], 0, static_cast<size_t>(n) * sizeof(float));
    if (n > 0) {
        const float most = static_cast<float>(dataParameters[kindsPeakRow].maximum);
        core->peak = peak < most ? peak : most;
    }
}

float effectCoreOutputParameter(const effectCore* core, int row) {
    if (row == kindsPeakRow) return core->peak;
    if (row < 0 || row >= dataParameterCount) return 0.0f;
    return static_cast<float>(dataParameters[row].defaultValue);
}

uint32_t effectCoreTailSamples(const effectCore*) { return static_cast<uint32_t>(kindsMaxOffset); }

uint32_t effectCoreLatencySamples(const effectCore*) { return 0; }
