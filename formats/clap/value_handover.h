// A parameter value handed from outside a block (state load, flush) to the
// audio thread without either of them waiting: one 64-bit atomic word holding the
// value's bits and a "pending" bit. The giver overwrites it; the audio
// thread takes it with one exchange at the start of its next block or flush.
// Two loads before a block leave the newer value, which is what the host
// asked for last.
#ifndef VT_CLAP_VALUE_HANDOVER_H
#define VT_CLAP_VALUE_HANDOVER_H

#include <stdint.h>
#include <string.h>

#include <atomic>

typedef std::atomic<uint64_t> valueHandover;
static_assert(valueHandover::is_always_lock_free, "the hand-over must not need a runtime lock");

constexpr uint64_t valueHandoverPending = uint64_t(1) << 32;

inline void valueHandoverInit(valueHandover* handover) { handover->store(0, std::memory_order_relaxed); }

// Leaves value for the audio thread. [any thread but the audio thread's block]
inline void valueHandoverPut(valueHandover* handover, float value) {
    uint32_t bits;
    memcpy(&bits, &value, sizeof bits);
    handover->store(valueHandoverPending | bits, std::memory_order_release);
}

// True, with the value, when one was left since the last take. The plain
// load first keeps the common case (nothing left) free of a locked
// instruction. [audio thread, or main thread while inactive]
inline bool valueHandoverTake(valueHandover* handover, float* value) {
    if (handover->load(std::memory_order_relaxed) == 0) return false;
    const uint64_t word = handover->exchange(0, std::memory_order_acquire);
    if (!(word & valueHandoverPending)) return false;
    const uint32_t bits = static_cast<uint32_t>(word);
    memcpy(value, &bits, sizeof *value);
    return true;
}

#endif
