// What the audio targets share: the host's buffers of one call in one arena
// between canaries, the expected arena after the call, and the call made
// with chosen flush bits in MXCSR and the register checked afterwards.
#ifndef VT_FUZZ_AUDIO_H
#define VT_FUZZ_AUDIO_H

#include <xmmintrin.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "fuzz_host.h"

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

}  // namespace vtfuzz

#endif
