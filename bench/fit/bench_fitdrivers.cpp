// One LM fit and one search run through the drivers on a ten-layer stack of
// 201 points, on 1 thread and on every core of the machine (the argument is
// the thread count, "cores" the machine's), with the share of the run spent
// outside the model computation (setlayall + calcrefl) summed over the threads.
#include "bench/fit/timedstep.h"
#include "fit/fitdrivers.h"
#include "fit/fitglobals.h"
#include "fit/fitproblem.h"
#include "model/groups.h"
#include "model/reflectivity.h"
#include "model/slots.h"
#include "tests/fit/drvfilm.h"

#include <benchmark/benchmark.h>


namespace {

constexpr int NLAYER = 10;

// Slot 0: a substrate under ten alternating tungsten-like and silicon-like
// layers on a theta axis to 4.1 degrees, measured curve = model, then the free
// quantities moved off their true values.
void setupstack() {
    freshglobals();
    makefilm(0, 0, 4, 2.33, 0, NLAYER);
    data& d = datasets[0];
    for (int j = 0; j < d.npt; j++)
        d.x[j] = 0.1 + 0.02 * j;
    d.xmax = d.x[d.npt - 1];
    model& m = models[0];
    for (int k = 1; k <= NLAYER; k++) {
        layer& l = m.inlay[k];
        if (k % 2) {
            l.aw = 183.84;
            l.f1 = 72.5;
            l.f2 = 8.9;
            l.dens = 19.3;
        } else {
            l.aw = m.inlay[0].aw;
            l.f1 = m.inlay[0].f1;
            l.f2 = m.inlay[0].f2;
        }
        l.thick = (k % 2 ? 25 : 40) + k;
        l.thick_max = 2 * l.thick;
        l.dens_min = 0.5 * l.dens;
        l.dens_max = 1.5 * l.dens;
    }
    setlayall(0);
    char msg[MSG_LEN];
    calcrefl(0, 1, msg);
    d.fitflag[1] = d.fitflag[2] = 1;
    d.logI0 = 5.2;
    d.BG = 3;
    for (int k = 1; k <= 4; k++) {
        m.inlay[k].fitflag[1] = 1;
        m.inlay[k].thick *= 1.04;
    }
    m.inlay[1].fitflag[2] = 1;
    m.inlay[1].sig = 6;
}

void BM_lmfit(benchmark::State& state) {
    runandshare(state, setupstack, [] { benchmark::DoNotOptimize(runLMfit(&NP)); });
    state.counters["nfev"] = LMres.nfev;
}

constexpr int BENCH_POPUL = 15;
constexpr int BENCH_GENE = 200;
int lastgene;

uint32_t fixedtick() {
    return 4711;
}

// The same seed for every run, so that every thread count runs the same search.
void BM_gafit(benchmark::State& state) {
    gaclock = fixedtick;
    runandshare(state, setupstack, [] {
        max_gene = BENCH_GENE;
        benchmark::DoNotOptimize(runGAfit(&NP, BENCH_POPUL, &lastgene));
    });
    state.counters["gene"] = lastgene;
}

} // namespace

BENCHMARK(BM_lmfit)->Apply(threadcounts)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_gafit)->Apply(threadcounts)->Unit(benchmark::kMillisecond)->UseRealTime();
