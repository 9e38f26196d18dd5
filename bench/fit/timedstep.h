// The drivers' model step with a timer on it, so that a benchmark can tell
// how much of a fit lies in setlayall + calcrefl, summed over all threads,
// and the timed loop of the fit benchmarks around it.
#pragma once

#include <atomic>
#include <chrono>
#include <thread>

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
// count of the benchmark's argument; reports the share of the threads' time
// spent outside their model computations, and the machine's cores.
template <class Setup, class Fit> void runandshare(benchmark::State& state, Setup setup, Fit fit) {
    const int threads = static_cast<int>(state.range(0));
    setfitthreads(threads);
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
    state.counters["cores"] = std::thread::hardware_concurrency();
}

// The benchmark's arguments: 1 thread and one per core.
inline void threadcounts(benchmark::internal::Benchmark* b) {
    b->Arg(1);
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    if (cores > 1) b->Arg(cores);
}
