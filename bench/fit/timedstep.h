// The drivers' model step with a timer on it, so that a benchmark can tell
// how much of a fit lies in setlayall + calcrefl, summed over all threads.
#pragma once

#include <atomic>
#include <chrono>

#include "fit/fitproblem.h"

// Seconds of a steady clock read without a system call, so that timing the
// model computations costs next to nothing of the run.
inline double clockseconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Nanoseconds of a run spent in setlayall + calcrefl on all threads.
inline std::atomic<long long> modelnanos;

// Install as modelstep.
inline void timedrecompute(fitrecords& r) {
    const double t0 = clockseconds();
    recomputesets(r);
    modelnanos += static_cast<long long>(1e9 * (clockseconds() - t0));
}
