// Gives up the rest of the thread's time slice, for a state call waiting for
// the parameter exchange lock. The one place where the platform's call is
// chosen.
#ifndef VT_THREAD_YIELD_H
#define VT_THREAD_YIELD_H

#if defined(_WIN32)
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
inline void threadYield() { SwitchToThread(); }
#else
#include <sched.h>
inline void threadYield() { sched_yield(); }
#endif

#endif
