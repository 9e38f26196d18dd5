// The model curve against the plain std::complex recursion on the same data:
// (a) 2000 points with divergence (four angles each) over 400 unrolled layers,
// (b) 201 points without divergence over 10 layers. The counter "step" is the
// time of one interface step, one layer at one angle.
#include <benchmark/benchmark.h>

#include "model/records.h"
#include "model/reflectivity.h"
#include "tests/model/plainrefl.h"
#include "tests/model/stackcases.h"

namespace {

struct benchcase {
    int npt, periods;
    double diverg;
};

constexpr benchcase CASE_A{2000, 199, 0.005}; // 1 + 2 * 199 + 1 = 400 layers
constexpr benchcase CASE_B{201, 4, 0};        // 1 + 2 * 4 + 1 = 10 layers

void setcase(const benchcase& c) {
    initglobals();
    nambient = 1;
    stackcases::multilayer(models[0], c.periods);
    stackcases::setgrid(datasets[0], 0, 1.5406, 0.0, 6.0, c.npt);
    datasets[0].diverg = c.diverg;
}

void countsteps(benchmark::State& state, const benchcase& c) {
    const double steps = double(c.npt) * (c.diverg == 0 ? 1 : 4) * models[0].layall;
    state.counters["step"] = benchmark::Counter(
        steps, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_calcrefl(benchmark::State& state, benchcase c) {
    setcase(c);
    char msg[MSG_LEN];
    for (auto _ : state) {
        calcrefl(0, 0, msg);
        benchmark::DoNotOptimize(datasets[0].Ical[0]);
    }
    countsteps(state, c);
}

void BM_plain(benchmark::State& state, benchcase c) {
    setcase(c);
    static double ref[MAX_DATA];
    for (auto _ : state) {
        plain::curve(datasets[0], models[0], nambient, deg2rad, ref);
        benchmark::DoNotOptimize(ref[0]);
    }
    countsteps(state, c);
}

} // namespace

BENCHMARK_CAPTURE(BM_calcrefl, a_2000pt_div_400lay, CASE_A)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_plain, a_2000pt_div_400lay, CASE_A)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_calcrefl, b_201pt_10lay, CASE_B)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_plain, b_201pt_10lay, CASE_B)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
