// One table of functions per effect edition, so a test can drive both cores
// alike. Each edition's table is built in its own source file, which includes
// only that edition's header (the two define different delayEffect types).
#ifndef VT_TEST_EFFECT_DRIVER_H
#define VT_TEST_EFFECT_DRIVER_H

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "delay_line.h"

struct effectDriver {
    const char* name;
    size_t size;  // bytes of one delayEffect
    void (*init)(void* effect);
    void (*fini)(void* effect);
    void (*setSampleRate)(void* effect, float fs);
    uint64_t (*memReq)(const void* effect);
    void (*memSet)(void* effect, void* mem);
    void (*reset)(void* effect);
    void (*setParameter)(void* effect, size_t index, float value);
    void (*process)(void* effect, const float* const* x, float* const* y, uint64_t n);
    // What the edition holds, for checking lengths, delays and positions.
    const delayLineCoeffs* (*coeffs)(const void* effect);
    const delayLineState* (*state)(const void* effect);
};

extern const effectDriver fxEffectDriver;
extern const effectDriver fxppEffectDriver;

// An effect held the way the component holds it: raw heap storage that only
// delayEffectInit brings to life, and an exact-size delay block per activation.
class drivenEffect {
  public:
    explicit drivenEffect(const effectDriver& driver) : d_(driver), effect_(std::malloc(driver.size)) {
        d_.init(effect_);
    }
    ~drivenEffect() {
        d_.fini(effect_);
        std::free(mem_);
        std::free(effect_);
    }
    drivenEffect(const drivenEffect&) = delete;
    drivenEffect& operator=(const drivenEffect&) = delete;

    // The component's activation: rate, requirement, fresh block, reset.
    uint64_t activate(float fs) {
        std::free(mem_);
        d_.setSampleRate(effect_, fs);
        const uint64_t bytes = d_.memReq(effect_);
        mem_ = std::malloc(bytes);
        d_.memSet(effect_, mem_);
        d_.reset(effect_);
        return bytes;
    }
    // The component's terminate and initialize again.
    void reinitialize() {
        d_.fini(effect_);
        d_.init(effect_);
    }
    void setParameter(size_t index, float value) { d_.setParameter(effect_, index, value); }
    void process(const float* x, float* y, uint64_t n) { d_.process(effect_, &x, &y, n); }
    const delayLineCoeffs& coeffs() const { return *d_.coeffs(effect_); }
    const delayLineState& state() const { return *d_.state(effect_); }

  private:
    const effectDriver& d_;
    void* effect_;
    void* mem_ = nullptr;
};

#endif
