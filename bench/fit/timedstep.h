// The drivers' model step with a timer on it, so that a benchmark can tell
// how much of a fit lies in setlayall + calcrefl, summed over all threads,
// and the timed loop of the fit benchmarks around it.
#pragma once

#include <atomic>
#include <chrono>

#include <benchmark/benchmark.h>

#include "fit/fitproblem.h"
#include "fit/taskpool.h"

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

// Runs setup (not timed) and fit (timed) once per iteration on the thread
// count of the benchmark's argument (0: the pool the program makes); reports
// the share of the threads' time spent outside their model computations, the
// pool's size and the CPUs the process may use.
template <class Setup, class Fit> void runandshare(benchmark::State& state, Setup setup, Fit fit) {
    setfitthreads(static_cast<int>(state.range(0)));
    const int threads = fitpool().size();
    double runtime = 0;
    modelnanos = 0;
    modelstep = timedrecompute;
    for (auto _ : state) {
        state.PauseTiming();
        setup();
        state.ResumeTiming();
        const double t0 = clockseconds();
        fit();
        runtime += clockseconds() - t0;
    }
    modelstep = recomputesets;
    state.counters["outside_share"] = 1 - 1e-9 * modelnanos / (threads * runtime);
    state.counters["pool"] = threads;
    state.counters["cpus"] = usablecpus();
}

// The benchmark's arguments: 1 thread, and the program's own pool where it
// has more.
inline void threadcounts(benchmark::internal::Benchmark* b) {
    b->Arg(1);
    if (usablecpus() > 1) b->Arg(0);
}
