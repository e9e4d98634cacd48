// The one-byte lock of a parameter exchange between the audio thread and
// the state calls. Taking it is an atomic exchange with acquire order and
// releasing it a store with release order, so everything one holder wrote is
// seen by the next holder; no other ordering is needed for a lock, and the
// release is a plain store (no full barrier waiting for the block's stores to
// drain). The audio thread only tries it; the state calls wait for it,
// yielding the processor between attempts. A byte exchange compiles to one
// instruction and needs no runtime library.
#ifndef VT_SYNC_LOCK_H
#define VT_SYNC_LOCK_H

#include <stdint.h>

#include <atomic>

#include "thread_yield.h"

typedef std::atomic<uint8_t> syncLockFlag;
static_assert(syncLockFlag::is_always_lock_free, "the exchange lock must not need a runtime lock");
static_assert(sizeof(syncLockFlag) == 1, "the exchange lock is one byte");

inline void syncLockInit(syncLockFlag* lock) { lock->store(0, std::memory_order_release); }

// One attempt; true when the lock was free and is now held by the caller.
// On false the lock belongs to someone else and must not be released.
inline bool syncLockTry(syncLockFlag* lock) { return lock->exchange(1, std::memory_order_acquire) == 0; }

// Waits as long as it takes, with no time-out. Never on the audio thread.
inline void syncLockTake(syncLockFlag* lock) {
    while (!syncLockTry(lock)) threadYield();
}

inline void syncLockRelease(syncLockFlag* lock) { lock->store(0, std::memory_order_release); }

#endif
