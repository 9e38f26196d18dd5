/*
 * Residual and cost callbacks of the fit engines: each writes a parameter vector into records,
 * runs modelstep, then reads the scaled residuals or their absolute sum. The forms taking records
 * serve workers, while the table forms make new curve scratch over the analysis program's tables
 * on every call.
 */
#include "fit/fitdrivers.h"
#include "fit/fitproblem.h"

#include <cmath>

// The Jacobian argument is unused and 0 is always returned.
int recordsresid(int m, int n, const double* x, double* fvec, double**, void* priv) {
    fitrecords& r = *static_cast<fitrecords*>(priv);
    putpars(r, x, n);
    modelstep(r);
    scaledresids(r, m, fvec);
    return 0;
}

int LMresid(int m, int n, const double* x, double* fvec, double** dvec, void*) {
    auto w = newcurvework();
    fitrecords tables = tablerecords(w.get());
    return recordsresid(m, n, x, fvec, dvec, &tables);
}

gavec recordscost(fitrecords& r, int D, gavec v) {
    double x[MAX_PAR];
    for (int i = 0; i < D; i++)
        x[i] = v.par[i];
    putpars(r, x, D);
    modelstep(r);
    v.cost = absresidsum(r);
    return v;
}

gavec gacost(int D, int, gavec v, int* counter) {
    ++*counter;
    auto w = newcurvework();
    fitrecords tables = tablerecords(w.get());
    return recordscost(tables, D, v);
}

void setfitpar() {
    auto w = newcurvework();
    fitrecords tables = tablerecords(w.get());
    putpars(tables, fitpar, NP);
    modelstep(tables);
}

float calcchi2(float* L1) {
    float l1 = 0, chi2 = 0;
    forfitted([&](int s, int j) {
        float r = static_cast<float>(scaledresid(datasets[s], j));
        l1 += std::fabs(r);
        chi2 += r * r;
    });
    *L1 = l1;
    return chi2;
}
