// What the audio targets share: the host's buffers of one call in one arena
// between canaries, the expected arena after the call, and the call made
// with chosen flush bits in MXCSR and the register checked afterwards.
#ifndef VT_FUZZ_AUDIO_H
#define VT_FUZZ_AUDIO_H

#include <xmmintrin.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "fuzz_input.h"

namespace vtfuzz {

constexpr unsigned kMxcsrFtz = 0x8000, kMxcsrDaz = 0x0040, kMxcsrFlags = 0x003F;

// Runs its scope with FTZ and DAZ set, as the plug-ins run a block, so that
// a model computes what the block computes.
class FlushScope {
  public:
    FlushScope() : saved_(_mm_getcsr()) { _mm_setcsr(saved_ | kMxcsrFtz | kMxcsrDaz); }
    ~FlushScope() { _mm_setcsr(saved_); }
    FlushScope(const FlushScope&) = delete;
    FlushScope& operator=(const FlushScope&) = delete;

  private:
    unsigned saved_;
};

// Calls call() with FTZ and DAZ as given and no exception flag raised, and
// checks that it leaves every control bit of MXCSR as it found it (raised
// flags may stay). The register is put back afterwards.
template <class Call>
void callWithFlushBits(bool ftz, bool daz, Call call) {
    const unsigned saved = _mm_getcsr();
    const unsigned entry =
        (saved & ~(kMxcsrFtz | kMxcsrDaz | kMxcsrFlags)) | (ftz ? kMxcsrFtz : 0) | (daz ? kMxcsrDaz : 0);
    _mm_setcsr(entry);
    call();
    const unsigned after = _mm_getcsr();
    _mm_setcsr(saved);
    VT_FUZZ_CHECK((after & ~kMxcsrFlags) == entry, "MXCSR %#x after the call, %#x at entry", after, entry);
}

// The samples of every buffer of one call, each between canaries and with a
// few samples of slack past the block. A pointer handed to the plug-in is
// taken only once no buffer is added any more.
class Arena {
  public:
    static constexpr long kCanary = 8, kSlack = 4;

    // Offset of a new buffer of samples (plus slack), filled with garbage.
    long add(long samples) {
        floats.insert(floats.end(), kCanary, canary());
        const long at = static_cast<long>(floats.size());
        floats.insert(floats.end(), samples + kSlack, garbage());
        floats.insert(floats.end(), kCanary, canary());
        return at;
    }
    float* at(long offset) { return offset < 0 ? nullptr : floats.data() + offset; }

    // Fills n samples at offset: from the palette if it has any, else a ramp
    // from seed that never repeats within a block.
    void fill(long offset, long n, const std::vector<float>& palette, uint32_t& seed, long shift) {
        for (long i = 0; i < n; ++i) {
            float& v = floats[static_cast<size_t>(offset + i)];
            if (!palette.empty()) {
                v = palette[static_cast<size_t>(i + shift) % palette.size()];
            } else {
                seed = seed * 1664525u + 1013904223u;
                v = static_cast<float>(static_cast<int32_t>(seed >> 8) - (1 << 23)) / (1 << 23);
            }
        }
    }

    // Every float equal to want's, bit for bit, or both NaN.
    void expect(const std::vector<float>& want, int32_t samples) const {
        for (size_t i = 0; i < want.size(); ++i) {
            const float got = floats[i];
            VT_FUZZ_CHECK(bitsOf(got) == bitsOf(want[i]) || (std::isnan(got) && std::isnan(want[i])),
                          "arena float %zu of %zu is %a, want %a (block of %d samples)", i, want.size(),
                          static_cast<double>(got), static_cast<double>(want[i]), samples);
        }
    }

    std::vector<float> floats;

  private:
    // Finite and distinct, so neither passes for an output sample by chance.
    static float canary() { return 9.2e6f; }
    static float garbage() { return 1.46e7f; }
};

// A palette of raw floats from the input: a count byte, then that many.
inline std::vector<float> readPalette(ByteReader& in) {
    std::vector<float> palette(in.byte());
    for (float& v : palette) v = in.raw<float>();
    return palette;
}

// What a host says of one bus (port): its channel count (negative only where
// the interface's type allows it), a missing pointer table, missing channel
// pointers. One byte: bits 0-1 channels 0..3, bit 2 a count of -1, bit 3 no
// table, bits 4-6 null pointers for channels 0..2.
struct BusPlan {
    int32_t numChannels;
    bool nullTable;
    unsigned nullChannels;
};

// The buses of one direction of a call, their channels in an arena.
class Buses {
  public:
    // code: 0..2 buses, 3 a missing bus array said to hold one bus.
    void read(ByteReader& in, int code, bool negativeCounts) {
        nullArray_ = code == 3;
        for (int b = 0; b < (nullArray_ ? 0 : code); ++b) {
            const uint8_t v = in.byte();
            const bool negative = negativeCounts && (v & 4);
            plans.push_back({negative ? -1 : static_cast<int32_t>(v & 3), (v & 8) != 0, (v >> 4) & 7u});
        }
    }
    // Input channels: new buffers, filled.
    void addInputs(Arena& arena, long samples, const std::vector<float>& palette, uint32_t& seed) {
        int index = 0;
        for (const BusPlan& s : plans) {
            channels.emplace_back();
            for (int32_t c = 0; c < s.numChannels; ++c) {
                long at = -1;
                if (!(s.nullChannels & (1u << c))) {
                    at = arena.add(samples);
                    arena.fill(at, samples, palette, seed, 13 * index++);
                }
                channels.back().push_back(at);
            }
        }
    }
    // Output channels: the same channel of inPlaceOf where it has one, else
    // new buffers holding garbage.
    void addOutputs(Arena& arena, long samples, const Buses* inPlaceOf) {
        for (size_t b = 0; b < plans.size(); ++b) {
            channels.emplace_back();
            for (int32_t c = 0; c < plans[b].numChannels; ++c) {
                const size_t ch = static_cast<size_t>(c);
                long at = -1;
                if (inPlaceOf && b < inPlaceOf->channels.size() && ch < inPlaceOf->channels[b].size())
                    at = inPlaceOf->channels[b][ch];
                else if (!(plans[b].nullChannels & (1u << c)))
                    at = arena.add(samples);
                channels.back().push_back(at);
            }
        }
    }
    // The pointer tables, each exactly as long as its bus's channels, made
    // once the arena no longer moves. A bus without a table then keeps no
    // pointer the plug-in could reach.
    void makeTables(Arena& arena) {
        for (size_t b = 0; b < plans.size(); ++b) {
            tables_.emplace_back();
            if (plans[b].nullTable) {
                channels[b].assign(channels[b].size(), -1);
                continue;
            }
            tables_.back().reset(new float*[channels[b].size()]);
            for (size_t c = 0; c < channels[b].size(); ++c) tables_.back()[c] = arena.at(channels[b][c]);
        }
    }
    float** table(size_t bus) const { return tables_[bus].get(); }
    bool nullArray() const { return nullArray_; }
    // The bus count the host reports.
    uint32_t count() const { return nullArray_ ? 1 : static_cast<uint32_t>(plans.size()); }

    // Both directions' channels: filled inputs, outputs in place on them or
    // apart, and the pointer tables.
    static void lay(Arena& arena, Buses& inputs, Buses& outputs, long samples, bool inPlace,
                    const std::vector<float>& palette, uint32_t& seed) {
        inputs.addInputs(arena, samples, palette, seed);
        outputs.addOutputs(arena, samples, inPlace ? &inputs : nullptr);
        inputs.makeTables(arena);
        outputs.makeTables(arena);
    }

    std::vector<BusPlan> plans;
    // Arena offset of each channel pointer of each bus, -1 for a null one.
    std::vector<std::vector<long>> channels;

  private:
    bool nullArray_ = false;
    std::vector<std::unique_ptr<float*[]>> tables_;
};

}  // namespace vtfuzz

#endif
