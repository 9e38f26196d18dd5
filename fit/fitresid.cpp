#include "fit/fitdrivers.h"
#include "fit/fitproblem.h"

#include <cmath>

int LMresid(int m, int n, const double* x, double* fvec, double**, void*) {
    putpars(x, n);
    modelstep();
    scaledresids(m, fvec);
    return 0;
}

gavec gacost(int D, int, gavec v, int* counter) {
    ++*counter;
    double x[MAX_PAR];
    for (int i = 0; i < D; i++)
        x[i] = v.par[i];
    putpars(x, D);
    modelstep();
    v.cost = absresidsum();
    return v;
}

void setfitpar() {
    putpars(fitpar, NP);
    modelstep();
}

float calcchi2(float* L1) {
    float l1 = 0, chi2 = 0;
    forfitted([&](int s, int j) {
        float r = static_cast<float>(scaledresid(s, j));
        l1 += std::fabs(r);
        chi2 += r * r;
    });
    *L1 = l1;
    return chi2;
}
