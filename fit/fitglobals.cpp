/*
 * Holds the fit's shared state: the parameter list and its start values, the per-slot fitted-point
 * windows, the engine records and the multifit switch. resetfitglobals zeroes all of these,
 * together with the search's tables and the random generator's state.
 */
#include "fit/fitglobals.h"

#include <algorithm>

#include "fit/fitdrivers.h"
#include "fit/fitproblem.h"
#include "fit/gafit.h"
#include "fit/mtrand.h"
#include "platform/clock.h"

int NP;
double fitpar[MAX_PAR];
double fitpar0[MAX_PAR];
int npar0;
double fiterr[MAX_PAR];
int partype[MAX_PAR];
int paridx[MAX_PAR];
int fitstart[MAX_FILE];
int fitnum[MAX_FILE];
int nfitpt;
int multifit;
LMparcon LMpar[MAX_PAR];
LMresult LMres;

void resetfitglobals() {
    NP = 0;
    npar0 = 0;
    nfitpt = 0;
    multifit = 0;
    for (double* a : {fitpar, fitpar0, fiterr})
        std::fill_n(a, MAX_PAR, 0.0);
    std::fill_n(partype, MAX_PAR, 0);
    std::fill_n(paridx, MAX_PAR, 0);
    std::fill_n(fitstart, MAX_FILE, 0);
    std::fill_n(fitnum, MAX_FILE, 0);
    std::fill_n(LMpar, MAX_PAR, LMparcon{});
    LMres = LMresult{};
    std::fill_n(gapop, 2 * MAX_POP, gavec{});
    gabest = gavec{};
    std::fill_n(L1gen, MAX_GEN, 0.0f);
    std::fill_n(GAmin, MAX_GAPAR, 0.0f);
    std::fill_n(GAmax, MAX_GAPAR, 0.0f);
    max_gene = 0;
    // The generator's state is zeroed and its index set to MT_UNSEEDED.
    std::fill_n(mtstate, MT_N, 0u);
    mtindex = MT_UNSEEDED;
    // Puts back both hooks, so that a replaced clock or a timed model step does not carry over
    // into the next run.
    gaclock = gettickcount;
    modelstep = recomputesets;
}
