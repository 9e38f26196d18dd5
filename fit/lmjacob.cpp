// Jacobian of the free parameters by differences (or from the residual function's own
// derivatives), with the optional comparison of both printed on standard output.
#include "fit/lmkernels.h"

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <exception>
#include <vector>

namespace {

double* column(double* J, int ld, int j) {
    return J + static_cast<std::ptrdiff_t>(j) * ld;
}

// Prints the residuals whose analytic derivative u and numeric derivative v disagree
// beyond the tolerances; with both tolerances 0 every non-zero pair is shown.
void printcomparison(int p, int m, const double* fvec, const double* u, const double* v,
                     double reltol, double abstol) {
    std::printf("FJAC PARM %d\n", p);
    for (int i = 0; i < m; i++) {
        const double d = u[i] - v[i];
        const bool all = abstol == 0 && reltol == 0 && (u[i] != 0 || v[i] != 0);
        if (all || std::fabs(d) > abstol + std::fabs(u[i]) * reltol)
            std::printf("   %10d %10.4g %10.4g %10.4g %10.4g %10.4g\n", i, fvec[i], u[i], v[i], d,
                        u[i] == 0 ? 0.0 : d / u[i]);
    }
}

} // namespace

int LMjacob(LMresidfunc resid, int m, int nfree, const int* ifree, int n, double* x,
            const double* fvec, double* J, int ld, double epsjac, double* wa, void* priv, int* nfev,
            const double* step, const double* stepfrac, const int* side, const int* hiflag,
            const double* hival, const int* dbg, const double* dbgrel, const double* dbgabs) {
    const double h0 = std::sqrt(maxof(epsjac, lmeps));
    std::vector<double*> slots;
    std::vector<double> analytic;
    try {
        slots.assign(static_cast<std::size_t>(n), nullptr);
    } catch (const std::exception&) {
        return -20;
    }
    for (int j = 0; j < nfree; j++)
        for (int i = 0; i < m; i++)
            column(J, ld, j)[i] = 0;

    bool anyslot = false, compare = false;
    for (int j = 0; j < nfree; j++) {
        const int p = ifree[j];
        const bool debugged = side && dbg && dbg[p] == 1;
        if (debugged || (side && side[p] == 3)) {
            slots[p] = column(J, ld, j);
            anyslot = true;
            compare = compare || debugged;
        }
    }
    if (compare) {
        try {
            analytic.resize(static_cast<std::size_t>(m));
        } catch (const std::exception&) {
            return -20;
        }
    }
    // Every evaluation goes into wa and is counted.
    const auto evaluate = [&](double** dvec) {
        const int r = resid(m, n, x, wa, dvec, priv);
        if (nfev) ++*nfev;
        return r;
    };
    if (anyslot) {
        const int r = evaluate(slots.data());
        if (r < 0) return r;
    }
    if (compare) {
        std::printf("FJAC DEBUG BEGIN\n");
        std::printf("#  %10s %10s %10s %10s %10s %10s\n", "IPNT", "FUNC", "DERIV_U", "DERIV_N",
                    "DIFF_ABS", "DIFF_REL");
    }

    for (int j = 0; j < nfree; j++) {
        const int p = ifree[j];
        const int s = side ? side[p] : 0;
        const bool debugged = side && dbg && dbg[p] == 1;
        if (s == 3 && !debugged) continue;
        double* col = column(J, ld, j);
        if (debugged)
            for (int i = 0; i < m; i++)
                analytic[i] = col[i];

        const double t = x[p];
        double h = h0 * std::fabs(t);
        if (step && step[p] > 0) h = step[p];
        if (stepfrac && stepfrac[p] > 0) h = std::fabs(stepfrac[p] * t);
        if (h == 0) h = h0;
        // Backward near an active upper bound, so the shifted value stays inside it.
        if (s == -1 || (s == 0 && hiflag && hival && hiflag[j] != 0 && t > hival[j] - h)) h = -h;

        x[p] = t + h;
        int r = evaluate(nullptr);
        x[p] = t;
        if (r < 0) return r;
        if (s <= 1) {
            for (int i = 0; i < m; i++)
                col[i] = (wa[i] - fvec[i]) / h;
        } else {
            for (int i = 0; i < m; i++)
                col[i] = wa[i];
            x[p] = t - h;
            r = evaluate(nullptr);
            x[p] = t;
            if (r < 0) return r;
            for (int i = 0; i < m; i++)
                col[i] = (col[i] - wa[i]) / (2 * h);
        }
        if (debugged)
            printcomparison(p, m, fvec, analytic.data(), col, dbgrel ? dbgrel[p] : 0,
                            dbgabs ? dbgabs[p] : 0);
    }
    if (compare) std::printf("FJAC DEBUG END\n");
    return 0;
}
