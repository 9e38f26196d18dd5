// The model curve against the plain std::complex recursion on the same data:
// (a) 2000 points with divergence (four angles each) over 400 unrolled layers,
// (b) 201 points without divergence over 10 layers, the typical fit step,
// (c) 2000 points with divergence over 10 layers. The counter "step" is the
// time of one interface step, one layer at one angle; "maxrel" is the largest
// relative difference of the fast curve from the plain one where the latter is
// finite, "overflow" the number of points where it is not. The label names the
// CPU's widest instruction-set level, whose kernel clone the loader picks
// (a profile shows the matching vector functions, _ZGVe... for v4).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "model/reflectivity.h"
#include "model/slots.h"
#include "tests/model/plainrefl.h"
#include "tests/model/stackcases.h"

namespace {

struct benchcase {
    int npt, periods;
    double diverg;
};

constexpr benchcase CASE_A{2000, 199, 0.005}; // 1 + 2 * 199 + 1 = 400 layers
constexpr benchcase CASE_B{201, 4, 0};        // 1 + 2 * 4 + 1 = 10 layers
constexpr benchcase CASE_C{2000, 4, 0.005};

void setcase(const benchcase& c) {
    initglobals();
    nambient = 1;
    stackcases::multilayer(models[0], c.periods);
    stackcases::setgrid(datasets[0], 0, 1.5406, 0.0, 6.0, c.npt);
    datasets[0].diverg = c.diverg;
}

const char* widestlevel() {
#if defined(__x86_64__) && defined(__GNUC__)
    if (__builtin_cpu_supports("x86-64-v4")) return "x86-64-v4";
    if (__builtin_cpu_supports("x86-64-v3")) return "x86-64-v3";
#endif
    return "default";
}

void countsteps(benchmark::State& state, const benchcase& c) {
    const double steps = double(c.npt) * (c.diverg == 0 ? 1 : 4) * models[0].layall;
    state.counters["step"] = benchmark::Counter(
        steps, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_calcrefl(benchmark::State& state, benchcase c) {
    setcase(c);
    char msg[MSG_LEN];
    auto w = newcurvework();
    for (auto _ : state) {
        calcrefl(datasets[0], models[0], 0, msg, *w);
        benchmark::DoNotOptimize(std::as_const(datasets[0].Ical[0]));
    }
    countsteps(state, c);
    static double ref[MAX_DATA];
    plain::curve(datasets[0], models[0], nambient, deg2rad, ref);
    // The speed counts only with the curve equal to the plain one. The literal
    // recursion overflows below the edge of thick stacks; those points are
    // counted apart, and the fast curve must be finite there too.
    double worst = 0, overflow = 0;
    for (int i = 0; i < c.npt; ++i) {
        if (!std::isfinite(datasets[0].Ical[i])) {
            worst = HUGE_VAL;
        } else if (!std::isfinite(ref[i])) {
            overflow += 1;
        } else {
            worst = std::max(worst, std::fabs(datasets[0].Ical[i] - ref[i]) / ref[i]);
        }
    }
    state.counters["maxrel"] = worst;
    state.SetLabel(widestlevel());
    state.counters["overflow"] = overflow;
}

void BM_plain(benchmark::State& state, benchcase c) {
    setcase(c);
    static double ref[MAX_DATA];
    for (auto _ : state) {
        plain::curve(datasets[0], models[0], nambient, deg2rad, ref);
        benchmark::DoNotOptimize(std::as_const(ref[0]));
    }
    countsteps(state, c);
}

} // namespace

BENCHMARK_CAPTURE(BM_calcrefl, a_2000pt_div_400lay, CASE_A)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_plain, a_2000pt_div_400lay, CASE_A)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_calcrefl, b_201pt_10lay, CASE_B)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_plain, b_201pt_10lay, CASE_B)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_calcrefl, c_2000pt_div_10lay, CASE_C)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_plain, c_2000pt_div_10lay, CASE_C)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
