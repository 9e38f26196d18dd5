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

// The difference columns on the workers, each with its own copy of x and its
// own residual vector. Calls and result are counted as the serial loop counts
// them: up to and including the first column whose residual call fails.
template <class Column>
int concurrentcolumns(const LMworkers& workers, int m, int nfree, int n, const double* x,
                      const Column& difference, int* nfev) {
    std::vector<double> xs, ws;
    std::vector<int> result, calls;
    try {
        xs.resize(static_cast<std::size_t>(workers.nworkers) * n);
        ws.resize(static_cast<std::size_t>(workers.nworkers) * m);
        result.assign(static_cast<std::size_t>(nfree), 0);
        calls.assign(static_cast<std::size_t>(nfree), 0);
    } catch (const std::exception&) {
        return -20;
    }
    for (int w = 0; w < workers.nworkers; w++)
        for (int k = 0; k < n; k++)
            xs[static_cast<std::size_t>(w) * n + k] = x[k];
    workers.run(nfree, [&](int j, int w) {
        result[j] = difference(j, &xs[static_cast<std::size_t>(w) * n],
                               &ws[static_cast<std::size_t>(w) * m], workers.priv[w], calls[j]);
    });
    for (int j = 0; j < nfree; j++) {
        if (nfev) *nfev += calls[j];
        if (result[j] < 0) return result[j];
    }
    return 0;
}

} // namespace

int LMjacob(LMresidfunc resid, int m, int nfree, const int* ifree, int n, double* x,
            const double* fvec, double* J, int ld, double epsjac, double* wa, void* priv, int* nfev,
            const double* step, const double* stepfrac, const int* side, const int* hiflag,
            const double* hival, const int* dbg, const double* dbgrel, const double* dbgabs,
            const LMworkers* workers) {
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
    if (anyslot) {
        const int r = resid(m, n, x, wa, slots.data(), priv);
        if (nfev) ++*nfev;
        if (r < 0) return r;
    }
    if (compare) {
        std::printf("FJAC DEBUG BEGIN\n");
        std::printf("#  %10s %10s %10s %10s %10s %10s\n", "IPNT", "FUNC", "DERIV_U", "DERIV_N",
                    "DIFF_ABS", "DIFF_REL");
    }

    // Column j by differences at xs (x itself or a worker's copy of it), the
    // shifted residuals in ws; counts its residual calls through calls.
    const auto difference = [&](int j, double* xs, double* ws, void* pv, int& calls) {
        const int p = ifree[j];
        const int s = side ? side[p] : 0;
        double* col = column(J, ld, j);
        const double t = xs[p];
        double h = h0 * std::fabs(t);
        if (step && step[p] > 0) h = step[p];
        if (stepfrac && stepfrac[p] > 0) h = std::fabs(stepfrac[p] * t);
        if (h == 0) h = h0;
        // Backward near an active upper bound, so the shifted value stays inside it.
        if (s == -1 || (s == 0 && hiflag && hival && hiflag[j] != 0 && t > hival[j] - h)) h = -h;

        xs[p] = t + h;
        int r = resid(m, n, xs, ws, nullptr, pv);
        ++calls;
        xs[p] = t;
        if (r < 0) return r;
        if (s <= 1) {
            for (int i = 0; i < m; i++)
                col[i] = (ws[i] - fvec[i]) / h;
            return 0;
        }
        for (int i = 0; i < m; i++)
            col[i] = ws[i];
        xs[p] = t - h;
        r = resid(m, n, xs, ws, nullptr, pv);
        ++calls;
        xs[p] = t;
        if (r < 0) return r;
        for (int i = 0; i < m; i++)
            col[i] = (col[i] - ws[i]) / (2 * h);
        return 0;
    };

    if (workers && workers->nworkers > 1 && !anyslot)
        return concurrentcolumns(*workers, m, nfree, n, x, difference, nfev);

    for (int j = 0; j < nfree; j++) {
        const int p = ifree[j];
        const bool debugged = side && dbg && dbg[p] == 1;
        if (side && side[p] == 3 && !debugged) continue;
        double* col = column(J, ld, j);
        if (debugged)
            for (int i = 0; i < m; i++)
                analytic[i] = col[i];
        int calls = 0;
        const int r = difference(j, x, wa, priv, calls);
        if (nfev) *nfev += calls;
        if (r < 0) return r;
        if (debugged)
            printcomparison(p, m, fvec, analytic.data(), col, dbgrel ? dbgrel[p] : 0,
                            dbgabs ? dbgabs[p] : 0);
    }
    if (compare) std::printf("FJAC DEBUG END\n");
    return 0;
}
