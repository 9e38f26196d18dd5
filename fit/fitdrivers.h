// The fit drivers: one fit problem from the fit flags, bounds and steps of the
// records, run by the Levenberg-Marquardt engine or by the search, with the
// best vector written back and the curves recomputed.
#pragma once

#include "fit/gafit.h"

struct fitrecords;

// Runs LMfit, its Jacobian's columns on the fit's workers at once, on the current slot, or with
// multifit on all loaded slots with the layer quantities of the current model shared. Stores the
// parameter count through npar (callers pass &NP) and writes fitpar back whatever the engine's
// status. Returns that status; LM_NOPAR or FIT_TOOMANYPAR, with nothing changed, when no quantity
// or more than MAX_PAR are free.
int runLMfit(int* npar);

// The same with the search over popul members and max_gene generations;
// stores the generations run through gene. Returns GA_FIT_END; GA_NOPAR,
// FIT_TOOMANYPAR, GA_BADPOPUL or GA_BADGENE with nothing changed; -18 (no
// data point) after the write-back when no active set has a point in its window.
int runGAfit(int* npar, int popul, int* gene);

// The tick counter whose count seeds a search: gettickcount, unless a test
// fixes it to repeat a run.
extern uint32_t (*gaclock)();

// Seed of a search started at tick count tick: one of 10000, never 0, from
// which the generator would give nothing but zeros.
uint32_t gaseed(uint32_t tick);

// The search with the fit's cost function, each generation's trials evaluated
// on the fit's workers at once, leaving the best vector in fitpar.
// Every strategy code selects the mixed difference rule. Returns the
// generations run, 0 when gasearch refuses the problem (fitpar then unchanged).
int gafit(int D, int popul, int npts, int strategy, int maxgene);

// Residual function of runLMfit: x into the records, curves recomputed,
// (logI - logIcal) / sigma of the fitted points into fvec (at most m). Returns 0.
int LMresid(int m, int n, const double* x, double* fvec, double** dvec, void* priv);

// The same on the records of priv, a fitrecords; calls on different records
// may run at the same time.
int recordsresid(int m, int n, const double* x, double* fvec, double** dvec, void* priv);

// Cost function of the search: v.par[0 .. D-1] (D at most MAX_PAR, as
// gasearch ensures) into the records, curves recomputed, the sum of the
// absolute scaled residuals into v.cost.
gavec gacost(int D, int npts, gavec v, int* counter);
// The same on the records r, counting nothing.
gavec recordscost(fitrecords& r, int D, gavec v);

// fitpar[0 .. NP-1] into the records, curves of the active slots recomputed.
void setfitpar();

// Sum of the squared scaled residuals of the fitted points, and through L1 the
// sum of their absolute values, from the curves as they stand, in single precision.
float calcchi2(float* L1);

// Points of slot s with xmin <= x <= xmax, with their smallest and largest
// index through first and last (1000000 and -1000000 when there is none).
int countrange(int s, int* first, int* last);
