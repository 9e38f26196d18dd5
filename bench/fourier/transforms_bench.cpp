// The FT run's two hot paths on a full curve: the transforms over a window of
// 2000 points with 200 bins (the counter "term" is the time of one term of
// the direct sum), and the background pre-fit over 2000 points.
#include <benchmark/benchmark.h>

#include <cmath>

#include "fourier/fringe.h"
#include "fourier/ftdata.h"
#include "fourier/transforms.h"
#include "model/slots.h"

namespace {

constexpr int NPT = MAX_DATA;
constexpr int NBIN = 200;

// A 300 A film's fringes over a Fresnel fall on an even theta grid.
void setcurve() {
    initglobals();
    resetftdata();
    nambient = Complex(1, 0);
    deg2rad = M_PI / 180;
    ftset.npt = NPT;
    ftset.lamda = 1.54;
    for (int j = 0; j < NPT; ++j) {
        ftset.x[j] = 0.05 + 3.0 * j / NPT;
        ftset.q[j] = 4 * M_PI * std::sin(ftset.x[j] * deg2rad) / ftset.lamda;
        const double qc = 0.032, q = ftset.q[j];
        const double fresnel = q < qc ? 1 : std::pow(qc / (2 * q), 4);
        ftset.I[j] = 1e6 * fresnel * (1 + 0.3 * std::cos(300 * q)) + 1;
        ftset.logI[j] = std::log10(ftset.I[j]);
    }
    ftset.I0 = 1e6;
    ftset.delta = 7.6e-6;
    ftset.bdratio = 0.001;
    ftset.rough = 5;
    ftset.q_critical = 0.032;
    ftset.q_min = ftset.q[0];
    ftset.q_max = ftset.q[NPT - 1] + 1;
    ftset.istart = 0;
    ftset.iend = NPT - 1;
    ftset.d_max = 1000;
    ftset.Bin_No = NBIN;
    ftset.dstep = ftset.dfirst = 1000.0 / NBIN;
    char msg[MSG_LEN];
    calcRQ4(msg);
}

void countterms(benchmark::State& state, int rows) {
    state.counters["term"] = benchmark::Counter(double(ftset.nwin) * NBIN * rows,
                                                benchmark::Counter::kIsIterationInvariantRate |
                                                    benchmark::Counter::kInvert);
}

void BM_DFTcalc(benchmark::State& state) {
    setcurve();
    char msg[MSG_LEN];
    for (auto _ : state) {
        DFTcalc(msg);
        benchmark::DoNotOptimize(ftset.ftamp[0]);
    }
    countterms(state, 1);
}

void BM_WAVcalc(benchmark::State& state) {
    setcurve();
    char msg[MSG_LEN];
    for (auto _ : state) {
        WAVcalc(msg);
        benchmark::DoNotOptimize(ftset.wavamp[0][0]);
    }
    countterms(state, FT_NSCALE);
}

// From the same start each time: the engine's full run.
void BM_calcfringe(benchmark::State& state) {
    setcurve();
    char msg[MSG_LEN];
    for (auto _ : state) {
        ftset.delta = 7.6e-6;
        ftset.bdratio = 0.001;
        ftset.rough = 5;
        ftset.istart = 0;
        ftset.iend = NPT - 1;
        calcfringe(msg);
        benchmark::DoNotOptimize(ftset.fringe[0]);
    }
}

} // namespace

BENCHMARK(BM_DFTcalc)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WAVcalc)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_calcfringe)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
