// The block process of one edition's effect, timed per sample at 48000 Hz.
// Included after that edition's delay_effect.h: the template finds the eight
// operations of whichever delayEffect it is instantiated with.
#ifndef VT_BENCH_DELAY_BENCH_H
#define VT_BENCH_DELAY_BENCH_H

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>

#include "bench_support.h"

template <typename Effect>
void benchDelayProcess(benchmark::State& state) {
    const uint64_t block = uint64_t(state.range(0));
    const float ms = float(state.range(1)) / 10.0f;  // the argument is in tenths of a millisecond
    const bool inPlace = state.range(2) != 0;

    Effect* effect = static_cast<Effect*>(std::malloc(sizeof(Effect)));
    delayEffectInit(effect);
    delayEffectSetSampleRate(effect, 48000.0f);
    void* mem = std::malloc(delayEffectMemReq(effect));
    delayEffectMemSet(effect, mem);
    delayEffectReset(effect);
    delayEffectSetParameter(effect, delayEffectParamDelay, ms);

    benchBuffers io(block, inPlace);
    const float* x = inPlace ? io.output : io.input;
    float* y = io.output;
    {
        benchFloatMode mode;
        for (auto _ : state) {
            delayEffectProcess(effect, &x, &y, block);
            benchmark::ClobberMemory();
        }
    }
    benchReportSamples(state, block);

    delayEffectFini(effect);
    std::free(mem);
    std::free(effect);
}

#endif
