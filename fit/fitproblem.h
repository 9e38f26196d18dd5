// The fit problem of the records: the active data sets, the free quantities
// in list order, the fitted points, and the writing of a parameter vector.
#pragma once

#include "fit/fitglobals.h"
#include "model/curve.h"
#include "model/slots.h"

// The records one fit step works on, by slot: the analysis program's tables,
// or a worker's own copy of the active slots (other slots null), so that
// several steps can run at once. work is the curve scratch of the step.
struct fitrecords {
    data* sets[MAX_FILE] = {};
    model* models[MAX_FILE] = {};
    linktab* links[MAX_FILE] = {};
    curvework* work = nullptr;
};

// The analysis program's tables, with the scratch w.
fitrecords tablerecords(curvework* w);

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

// Writes v[0 .. n-1] into the records r by partype/paridx: a layer quantity
// of multifit into every loaded model, else into the current one.
void putpars(const fitrecords& r, const double* v, int n);

// (logI - logIcal) / sigma of point j of data set d.
inline double scaledresid(const data& d, int j) {
    return (d.logI[j] - d.logIcal[j]) / d.sigma[j];
}

// setlayall and the model-only calcrefl of every active set of r.
void recomputesets(fitrecords& r);

// The model step of the residual and cost functions and of setfitpar:
// recomputesets, unless a caller wraps it (the benchmark times it this way).
// It may run on several workers at once, each with its own records.
extern void (*modelstep)(fitrecords& r);

// The scaled residuals of the fitted points of r, in residual order, into
// fvec (at most m of them).
void scaledresids(const fitrecords& r, int m, double* fvec);

// The search's cost: the sum of the absolute scaled residuals of the fitted
// points of r, each formed in double and added in single precision.
float absresidsum(const fitrecords& r);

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
