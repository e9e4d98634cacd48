// The input every behaviour test feeds the modules: noise that never repeats
// within a second at usual rates, with sign changes so that differences in
// interpolation show.
#ifndef VT_TEST_HOST_TEST_SIGNAL_H
#define VT_TEST_HOST_TEST_SIGNAL_H

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vthost {

inline std::vector<float> testSignal(size_t n, uint32_t seed = 1) {
    std::vector<float> x(n);
    uint32_t state = seed;
    for (size_t i = 0; i < n; ++i) {
        state = state * 1664525u + 1013904223u;
        x[i] = static_cast<float>(static_cast<int32_t>(state >> 8) - (1 << 23)) / static_cast<float>(1 << 23);
    }
    return x;
}

}  // namespace vthost

#endif
