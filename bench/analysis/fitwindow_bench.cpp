// A Fit of the template from the window, LM and then the search with the
// window's defaults, against the same fit through the driver alone, on 1
// thread and on every core (the argument is the thread count): the share of
// each run spent outside the model computation (setlayall + calcrefl, summed
// over the threads) shows what the window adds to the fit.
#include "analysis/tform1.h"
#include "bench/fit/timedstep.h"
#include "bench/ui/qtbenchmain.h"
#include "fit/fitdrivers.h"
#include "fit/fitglobals.h"
#include "fit/fitproblem.h"
#include "fourier/ftdata.h"
#include "model/slots.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

uint32_t fixedtick() {
    return 4711;
}

TForm1& window() {
    static std::unique_ptr<TForm1> form = [] {
        initglobals();
        resetftdata();
        resetfitglobals();
        // One seed for every search, so that window and driver run the same one.
        gaclock = fixedtick;
        return std::make_unique<TForm1>();
    }();
    return *form;
}

// The template read afresh before each run (not timed), then fit timed.
template <class Fit> void runwindowfit(benchmark::State& state, int method, Fit fit) {
    TForm1& f = window();
    f.RGM.setitemindex(method);
    runandshare(
        state, [&] { f.Button2.click(); }, [&] { fit(f); });
}

void windowfit(TForm1& f) {
    f.Button4.click();
}

// What Fit hands the driver: the current slot with the grids as loaded.
void driverfit(TForm1& f) {
    multifit = 0;
    if (f.RGM.itemindex() == 0) {
        benchmark::DoNotOptimize(runLMfit(&NP));
    } else {
        int gene = 0;
        max_gene = 200;
        benchmark::DoNotOptimize(runGAfit(&NP, 15, &gene));
    }
}

void BM_window_lm(benchmark::State& state) {
    runwindowfit(state, 0, windowfit);
}
void BM_driver_lm(benchmark::State& state) {
    runwindowfit(state, 0, driverfit);
}
void BM_window_ga(benchmark::State& state) {
    runwindowfit(state, 1, windowfit);
}
void BM_driver_ga(benchmark::State& state) {
    runwindowfit(state, 1, driverfit);
}

} // namespace

BENCHMARK(BM_window_lm)->Apply(threadcounts)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_driver_lm)->Apply(threadcounts)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_window_ga)->Apply(threadcounts)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_driver_ga)->Apply(threadcounts)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    return runqtbenchmarks(argc, argv);
}
