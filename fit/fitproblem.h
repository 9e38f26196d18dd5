// The fit problem of the records: the active data sets, the free quantities
// in list order, the fitted points, and the writing of a parameter vector.
#pragma once

#include "fit/fitglobals.h"
#include "model/slots.h"

// The slots a fit works on, ascending: all loaded slots with multifit, else
// the current one. Returns their number; slots has room for MAX_FILE.
int activesets(int* slots);

// Number of free quantities (fit flag above 0) of the active sets and of the
// current model, the substrate's thickness never among them; it may exceed MAX_PAR.
int countfree();

// Fills fitpar (record values), partype and paridx in list order: the
// data-set quantities of each active set, then those of the current model's
// entries; sets NP and keeps the start values in fitpar0 and npar0.
// Needs countfree() <= MAX_PAR.
void startpars();

// Lower and upper bound and derivative step of listed parameter i, from its
// own data set or from the current model's entry.
void parlimits(int i, double* lo, double* hi, double* step);

// Sets fitstart and fitnum of every slot from the x windows of the active
// sets; returns the total number of fitted points.
int collectpoints();

// Writes v[0 .. n-1] into the records by partype/paridx: a layer quantity of
// multifit into every loaded model, else into the current one.
void putpars(const double* v, int n);

// (logI - logIcal) / sigma of point j of slot s.
inline double scaledresid(int s, int j) {
    const data& d = datasets[s];
    return (d.logI[j] - d.logIcal[j]) / d.sigma[j];
}

// setlayall and the model-only calcrefl of every active set.
void recomputesets();

// The model step of the residual and cost functions and of setfitpar:
// recomputesets, unless a caller wraps it (the benchmark times it this way).
extern void (*modelstep)();

// The scaled residuals of the fitted points, in residual order, into fvec
// (at most m of them).
void scaledresids(int m, double* fvec);

// The search's cost: the sum of the absolute scaled residuals of the fitted
// points, each formed in double and added in single precision.
float absresidsum();

// Calls f(s, j) for every fitted point j of slot s, in residual order.
template <class F> void forfitted(F f) {
    int slots[MAX_FILE];
    int nact = activesets(slots);
    for (int a = 0; a < nact; a++) {
        int s = slots[a];
        for (int j = fitstart[s]; j < fitstart[s] + fitnum[s]; j++)
            f(s, j);
    }
}
