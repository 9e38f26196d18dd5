// One LM fit and one search run through the drivers on a ten-layer stack of 201 points, with the
// share of the run spent outside the model computation (setlayall + calcrefl).
#include "fit/fitdrivers.h"
#include "fit/fitglobals.h"
#include "fit/fitproblem.h"
#include "model/groups.h"
#include "model/records.h"
#include "model/reflectivity.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr int NLAYER = 10;

void setentry(layer& l, double aw, double f1, double f2, double dens, double thick) {
    l.typ = "S";
    l.kind = KIND_SINGLE;
    l.aw = aw;
    l.f1 = f1;
    l.f2 = f2;
    l.dens = dens;
    l.dens_min = 0.5 * dens;
    l.dens_max = 1.5 * dens;
    l.thick = thick;
    l.thick_min = 0.5 * thick;
    l.thick_max = 1.5 * thick;
    l.sig = 4;
    l.sig_min = 0;
    l.sig_max = 15;
    for (int q = 0; q < 4; q++)
        l.step[q] = laystep[q];
}

// Slot 0: a substrate under ten alternating layers, measured curve = model,
// then the free quantities moved off their true values.
void setupstack() {
    initglobals();
    nambient = Complex(1, 0);
    deg2rad = 0.017453292519943295;
    data& d = datasets[0];
    d.lamda = 1.5406;
    d.npt = 201;
    for (int j = 0; j < d.npt; j++) {
        d.x[j] = 0.1 + 0.02 * j;
        d.sigma[j] = 0.02;
    }
    d.xmin = d.x[0];
    d.xmax = d.x[d.npt - 1];
    d.logI0 = 5;
    d.logI0_min = 4;
    d.logI0_max = 6;
    d.BG = 1;
    d.BG_min = 0;
    d.BG_max = 10;
    for (int q = 0; q < 3; q++)
        d.step[q] = datstep[q];
    model& m = models[0];
    m.nlay = NLAYER + 1;
    setentry(m.inlay[0], 28.0855, 14.28, 0.33, 2.33, 0);
    for (int k = 1; k <= NLAYER; k++) {
        if (k % 2)
            setentry(m.inlay[k], 183.84, 72.5, 8.9, 19.3, 25 + k);
        else
            setentry(m.inlay[k], 28.0855, 14.28, 0.33, 2.33, 40 + k);
    }
    setlayall(0);
    char msg[MSG_LEN];
    calcrefl(0, 1, msg);
    d.fitflag[1] = d.fitflag[2] = 1;
    d.logI0 = 5.2;
    d.BG = 2;
    for (int k = 1; k <= 4; k++) {
        m.inlay[k].fitflag[1] = 1;
        m.inlay[k].thick *= 1.04;
    }
    m.inlay[1].fitflag[2] = 1;
    m.inlay[1].sig = 6;
    multifit = 0;
    curdata = 0;
}

// Seconds of a steady clock read without a system call, so that timing the
// model computations costs next to nothing of the run.
double clockseconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Time of a run spent in setlayall + calcrefl, gathered through the drivers'
// model step.
double modeltime;

void timedrecompute() {
    double t0 = clockseconds();
    recomputesets();
    modeltime += clockseconds() - t0;
}

// Sets up the stack and runs one fit per iteration, timing only the run;
// reports the share of the run's time spent outside its model computations.
template <class Fit> void runandshare(benchmark::State& state, Fit fit) {
    double runtime = 0;
    modeltime = 0;
    modelstep = timedrecompute;
    for (auto _ : state) {
        state.PauseTiming();
        setupstack();
        state.ResumeTiming();
        double t0 = clockseconds();
        fit();
        runtime += clockseconds() - t0;
    }
    modelstep = recomputesets;
    state.counters["outside_share"] = 1 - modeltime / runtime;
}

void BM_lmfit(benchmark::State& state) {
    runandshare(state, [] { benchmark::DoNotOptimize(runLMfit(&NP)); });
    state.counters["nfev"] = LMres.nfev;
}

constexpr int BENCH_POPUL = 15;
constexpr int BENCH_GENE = 200;
int lastgene;

void BM_gafit(benchmark::State& state) {
    runandshare(state, [] {
        max_gene = BENCH_GENE;
        benchmark::DoNotOptimize(runGAfit(&NP, BENCH_POPUL, &lastgene));
    });
    state.counters["gene"] = lastgene;
}

} // namespace

BENCHMARK(BM_lmfit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_gafit)->Unit(benchmark::kMillisecond);
