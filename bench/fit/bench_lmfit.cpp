// Cost of the engine's own work (differences, QR, LM parameter, bounds) per outer
// iteration, against one call of a cheap residual function: 10 parameters (five
// Lorentzians a / (1 + (b t)^2)), 2000 residuals.
#include "fit/lmfit.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <ctime>
#include <vector>

namespace {

const int NPT = 2000, NPAR = 10;

// Thread CPU time: the residual calls are timed inside the fit, and other processes
// on the machine must not count.
double cpuseconds() {
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec + 1e-9 * ts.tv_nsec;
}

struct Problem {
    std::vector<double> t, y;
    std::vector<double> last; // previous call's parameters
    long calls = 0, sweeps = 0;
    double residseconds = 0;

    Problem() : t(NPT), y(NPT), last(NPAR, NAN) {
        const double truth[NPAR] = {1, 0.8, 0.6, 0.4, 0.2, 0.3, 0.7, 1.5, 3, 6};
        for (int i = 0; i < NPT; i++) {
            t[i] = 10.0 * i / NPT;
            y[i] = evaluate(truth, t[i]) + 1e-3 * std::sin(7.0 * i);
        }
    }
    static double evaluate(const double* p, double t) {
        double s = 0;
        for (int k = 0; k < 5; k++) {
            const double u = p[5 + k] * t;
            s += p[k] / (1 + u * u);
        }
        return s;
    }
};

int lorentzians(int m, int n, const double* x, double* f, double**, void* priv) {
    Problem& p = *static_cast<Problem*>(priv);
    const double start = cpuseconds();
    for (int i = 0; i < m; i++)
        f[i] = Problem::evaluate(x, p.t[i]) - p.y[i];
    p.residseconds += cpuseconds() - start;
    // A Jacobian sweep starts right after the accepted point (or the start) by
    // shifting the first parameter alone.
    bool onlyfirst = x[0] != p.last[0];
    for (int k = 1; k < n; k++)
        onlyfirst = onlyfirst && x[k] == p.last[k];
    if (onlyfirst) p.sweeps++;
    p.last.assign(x, x + n);
    p.calls++;
    return 0;
}

const double startvalues[NPAR] = {0.5, 0.5, 0.5, 0.5, 0.5, 0.39, 0.91, 1.95, 3.9, 7.8};

void BM_LMresidualcall(benchmark::State& state) {
    Problem p;
    std::vector<double> f(NPT);
    for (auto _ : state) {
        lorentzians(NPT, NPAR, startvalues, f.data(), nullptr, &p);
        benchmark::DoNotOptimize(f.data());
    }
}
BENCHMARK(BM_LMresidualcall);

void BM_LMfitengine(benchmark::State& state) {
    Problem p;
    double fitseconds = 0;
    long fits = 0;
    for (auto _ : state) {
        std::vector<double> x(startvalues, startvalues + NPAR);
        const double start = cpuseconds();
        const int status = LMfit(lorentzians, NPT, NPAR, x.data(), nullptr, nullptr, &p, nullptr);
        fitseconds += cpuseconds() - start;
        fits++;
        if (status <= 0) {
            state.SkipWithError("fit failed");
            return;
        }
        benchmark::DoNotOptimize(x.data());
    }
    const double residcall = p.residseconds / p.calls;
    const double engineperouter = (fitseconds - p.residseconds) / p.sweeps;
    state.counters["outer_per_fit"] = static_cast<double>(p.sweeps) / fits;
    state.counters["calls_per_fit"] = static_cast<double>(p.calls) / fits;
    state.counters["resid_call_us"] = 1e6 * residcall;
    state.counters["engine_per_outer_us"] = 1e6 * engineperouter;
    state.counters["engine_outer_over_resid_call"] = engineperouter / residcall;
}
BENCHMARK(BM_LMfitengine)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
