#include "joiner/deadtime.h"

#include <cmath>

double othertau(double microseconds) {
    const double tau = microseconds * 1e-6;
    return tau < TAU_MIN ? TAU_MIN : tau;
}

double deadtime(double m, double tau, int maxit) {
    const double taulim = 1.0 / tau;
    double n = m;
    for (int i = 0; i < maxit; ++i) {
        n = m * std::exp(tau * n);
        if (n > taulim) break;
    }
    return n;
}
