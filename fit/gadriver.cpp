/*
 * Runs the differential-evolution search on the fit's free quantities: runGAfit checks the sizes,
 * fills start values and box bounds and collects the fitted points, and only when there are points
 * does gafit run the search, costing each generation's trials on the fit's workers. Whatever the
 * outcome, setfitpar writes fitpar back into the tables at the end.
 */
#include "fit/fitdrivers.h"
#include "fit/fitmsg.h"
#include "fit/fitproblem.h"
#include "fit/fitworkers.h"
#include "platform/clock.h"

namespace {

// One of this many seeds per run, taken from the tick counter.
constexpr uint32_t GA_SEEDMOD = 10000u;
// The engine's status for a problem without residuals.
constexpr int NO_DATA_POINT = -18;
// The strategy code of the mixed difference rule.
constexpr int GA_MIXEDRULE = 6;

} // namespace

uint32_t (*gaclock)() = gettickcount;

// A remainder of 0 becomes GA_SEEDMOD, so seeds run 1 .. GA_SEEDMOD: tick 20000 gives 10000, tick
// 12345 gives 2345.
uint32_t gaseed(uint32_t tick) {
    uint32_t seed = tick % GA_SEEDMOD;
    return seed == 0 ? GA_SEEDMOD : seed;
}

int gafit(int D, int popul, int npts, int, int maxgene) {
    fitworkers& team = fitteam();
    team.refresh();
    const auto costs = [&team](int d, int, gavec* v, int count, int* counter) {
        team.run(count, [&](int k, fitrecords& r) { v[k] = recordscost(r, d, v[k]); });
        *counter += count;
    };
    int gen = gasearch(D, popul, npts, maxgene, gaseed(gaclock()), costs);
    // A refused search leaves fitpar at its start values.
    if (gen < 0) return 0;
    for (int i = 0; i < D; i++)
        fitpar[i] = gabest.par[i];
    return gen;
}

int runGAfit(int* npar, int popul, int* gene) {
    int refused = gacheck(countfree(), popul, max_gene);
    if (refused != 0) return refused;
    startpars();
    for (int i = 0; i < NP; i++) {
        double lo, hi, step;
        parlimits(i, &lo, &hi, &step);
        GAmin[i] = static_cast<float>(lo);
        GAmax[i] = static_cast<float>(hi);
    }
    int npts = collectpoints();
    int status = GA_FIT_END;
    *gene = 0;
    if (npts == 0)
        status = NO_DATA_POINT;
    else
        *gene = gafit(NP, popul, npts, GA_MIXEDRULE, max_gene);
    *npar = NP;
    setfitpar();
    return status;
}
