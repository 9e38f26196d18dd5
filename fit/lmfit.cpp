// The bounded Levenberg-Marquardt driver: checks, outer iterations (Jacobian, pegging,
// QR), inner iterations (trust-region step kept inside the bounds), termination with
// the covariance and the result record.
#include "fit/lmfit.h"

#include "fit/lmkernels.h"

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <exception>
#include <optional>
#include <vector>

namespace {

// The configuration in force: a field of the caller's record replaces the default
// only when it passes its rule.
LMconfig effectiveconfig(const LMconfig* c) {
    LMconfig e;
    if (!c) return e;
    if (c->ftol > 0) e.ftol = c->ftol;
    if (c->xtol > 0) e.xtol = c->xtol;
    if (c->gtol > 0) e.gtol = c->gtol;
    if (c->epsjac > 0) e.epsjac = c->epsjac;
    if (c->stepbound > 0) e.stepbound = c->stepbound;
    if (c->covtol > 0) e.covtol = c->covtol;
    if (c->maxiter > 0) e.maxiter = c->maxiter;
    e.maxnfev = c->maxnfev;
    if (c->finalcall >= 0) e.finalcall = c->finalcall;
    // No call can carry scale factors of its own, so a non-zero userscale is kept but
    // the scales still come from the Jacobian's column norms.
    if (c->userscale != 0) e.userscale = c->userscale;
    if (c->finitecheck > 0) e.finitecheck = c->finitecheck;
    e.workers = c->workers;
    return e;
}

bool isfixed(const LMparcon* pars, int k) {
    return pars && pars[k].fixed != 0;
}

// Start values outside an active bound (-21), or crossed bounds of a free parameter
// (-22); the first offending parameter decides.
int checkbounds(const LMparcon* pars, int n, const double* x) {
    if (!pars) return 0;
    for (int k = 0; k < n; k++) {
        const LMparcon& c = pars[k];
        if ((c.bounded[0] && x[k] < c.bound[0]) || (c.bounded[1] && x[k] > c.bound[1])) return -21;
        if (!c.fixed && c.bounded[0] && c.bounded[1] && c.bound[0] >= c.bound[1]) return -22;
    }
    return 0;
}

// Working storage of one call; nothing survives the call.
struct lmwork {
    int ld; // rows of J: m
    std::vector<int> ifree, ipvt, loflag, hiflag, side, dbg;
    std::vector<double> lo, hi, xf, qtf, wa1, wa2, wa3;
    std::vector<double> diag, xw, step, stepfrac, dbgrel, dbgabs;
    std::vector<double> J, fvec, jacwa, wa4;

    lmwork(int m, int n, int nfree)
        : ld(m), ifree(nfree), ipvt(nfree), loflag(nfree), hiflag(nfree), side(n), dbg(n),
          lo(nfree), hi(nfree), xf(nfree), qtf(nfree), wa1(nfree), wa2(nfree), wa3(nfree), diag(n),
          xw(n), step(n), stepfrac(n), dbgrel(n), dbgabs(n),
          J(static_cast<std::size_t>(m) * static_cast<std::size_t>(nfree)), fvec(m), jacwa(m),
          wa4(m) {}

    double& R(int i, int j) { return J[static_cast<std::size_t>(j) * ld + i]; }
};

// Fills the free-index list, the bounds of the free parameters and the derivative
// controls by parameter number.
void setup(lmwork& w, const LMparcon* pars, int n) {
    int j = 0;
    for (int k = 0; k < n; k++) {
        if (pars) {
            const LMparcon& c = pars[k];
            w.step[k] = c.step;
            w.stepfrac[k] = c.stepfrac;
            w.side[k] = c.diffside;
            w.dbg[k] = c.dbgderiv;
            w.dbgrel[k] = c.dbgreltol;
            w.dbgabs[k] = c.dbgabstol;
        }
        if (isfixed(pars, k)) continue;
        w.ifree[j] = k;
        if (pars) {
            w.loflag[j] = pars[k].bounded[0];
            w.hiflag[j] = pars[k].bounded[1];
            w.lo[j] = pars[k].bound[0];
            w.hi[j] = pars[k].bound[1];
        }
        j++;
    }
}

// Writes the free values v into their places of the full vector.
void spread(const lmwork& w, const double* v, double* full) {
    const int nfree = static_cast<int>(w.ifree.size());
    for (int j = 0; j < nfree; j++)
        full[w.ifree[j]] = v[j];
}

// Norm of the scaled free vector diag[ifree[j]] * v[j], using w.wa3 as scratch.
double scalednorm(lmwork& w, const double* v) {
    const int nfree = static_cast<int>(w.ifree.size());
    for (int j = 0; j < nfree; j++)
        w.wa3[j] = w.diag[w.ifree[j]] * v[j];
    return vecnorm(nfree, w.wa3.data());
}

// A parameter sitting on a bound whose descent (-gradient) leads out of the box drops
// out of this iteration's model: its Jacobian column is zeroed.
void pegatbounds(lmwork& w, int m) {
    const int nfree = static_cast<int>(w.ifree.size());
    for (int j = 0; j < nfree; j++) {
        const bool atlo = w.loflag[j] && w.xf[j] == w.lo[j];
        const bool athi = w.hiflag[j] && w.xf[j] == w.hi[j];
        if (!atlo && !athi) continue;
        double s = 0;
        for (int i = 0; i < m; i++)
            s += w.fvec[i] * w.R(i, j);
        if ((atlo && s > 0) || (athi && s < 0))
            for (int i = 0; i < m; i++)
                w.R(i, j) = 0;
    }
}

// Q^T * fvec into qtf by the Householder reflections that qrdecomp left in J; then J's
// diagonal gets R's diagonal (wa1) back.
void applyqt(lmwork& w, int m) {
    const int nfree = static_cast<int>(w.ifree.size());
    w.wa4 = w.fvec;
    for (int j = 0; j < nfree; j++) {
        if (w.R(j, j) != 0) {
            double s = 0;
            for (int i = j; i < m; i++)
                s += w.R(i, j) * w.wa4[i];
            const double t = -s / w.R(j, j);
            for (int i = j; i < m; i++)
                w.wa4[i] += w.R(i, j) * t;
        }
        w.R(j, j) = w.wa1[j];
        w.qtf[j] = w.wa4[j];
    }
}

bool allfinite(lmwork& w) {
    const int nfree = static_cast<int>(w.ifree.size());
    for (int j = 0; j < nfree; j++)
        for (int i = 0; i < nfree; i++)
            if (!std::isfinite(w.R(i, j))) return false;
    return true;
}

// Largest cosine between fvec and a Jacobian column.
double gradientnorm(lmwork& w, double fnorm) {
    const int nfree = static_cast<int>(w.ifree.size());
    double gnorm = 0;
    if (fnorm == 0) return gnorm;
    for (int j = 0; j < nfree; j++) {
        const int l = w.ipvt[j];
        if (w.wa2[l] == 0) continue;
        double s = 0;
        for (int i = 0; i <= j; i++)
            s += w.R(i, j) * (w.qtf[i] / fnorm);
        gnorm = maxof(gnorm, std::fabs(s / w.wa2[l]));
    }
    return gnorm;
}

// Turns the step wa1 into the trial point wa2 inside the box. The whole step is
// shortened by one factor so that the first bound it meets is reached exactly, and a
// value within a relative eps of a bound is put on it. Returns that factor.
double boundedstep(lmwork& w) {
    const int nfree = static_cast<int>(w.ifree.size());
    double alpha = 1;
    int limit = -1; // the parameter whose bound sets alpha
    double limitbound = 0;
    const auto shorten = [&](int j, double bound) {
        const double a = (bound - w.xf[j]) / w.wa1[j];
        if (a < alpha) {
            limit = j;
            limitbound = bound;
        }
        alpha = minof(alpha, a);
    };
    for (int j = 0; j < nfree; j++) {
        double& d = w.wa1[j];
        const double xj = w.xf[j];
        const bool atlo = w.loflag[j] && xj <= w.lo[j];
        const bool athi = w.hiflag[j] && xj >= w.hi[j];
        const bool big = std::fabs(d) > lmeps;
        if (atlo && d < 0) d = 0;
        if (athi && d > 0) d = 0;
        if (big && w.loflag[j] && xj + d < w.lo[j]) shorten(j, w.lo[j]);
        if (big && w.hiflag[j] && xj + d > w.hi[j]) shorten(j, w.hi[j]);
    }
    for (int j = 0; j < nfree; j++) {
        w.wa1[j] *= alpha;
        w.wa2[j] = w.xf[j] + w.wa1[j];
        const double hi = w.hi[j], lo = w.lo[j];
        const double su = hi >= 0 ? 1 : -1;
        const double sl = lo >= 0 ? 1 : -1;
        const double hiclip = hi * (1 - su * lmeps) - (hi == 0 ? lmeps : 0);
        const double loclip = lo * (1 + sl * lmeps) + (lo == 0 ? lmeps : 0);
        if (w.hiflag[j] && w.wa2[j] >= hiclip) w.wa2[j] = hi;
        if (w.loflag[j] && w.wa2[j] <= loclip) w.wa2[j] = lo;
    }
    // The relative clip misses a bound near zero that is reached from a value far
    // larger; left a rounding away, the parameter would cut the next step to nothing.
    if (limit >= 0) w.wa2[limit] = limitbound;
    return alpha;
}

int countpegged(const LMparcon* pars, int n, const double* x) {
    if (!pars) return 0;
    int count = 0;
    for (int k = 0; k < n; k++)
        if ((pars[k].bounded[0] && pars[k].bound[0] == x[k]) ||
            (pars[k].bounded[1] && pars[k].bound[1] == x[k]))
            count++;
    return count;
}

// Covariance and errors of the free parameters, spread to the full parameter numbering.
void writecovariance(lmwork& w, int n, double covtol, LMresult& res) {
    const int nfree = static_cast<int>(w.ifree.size());
    calccovar(nfree, w.J.data(), w.ld, w.ipvt.data(), covtol, w.wa1.data());
    if (res.covmat) {
        for (std::size_t k = 0; k < static_cast<std::size_t>(n) * n; k++)
            res.covmat[k] = 0;
        for (int j = 0; j < nfree; j++)
            for (int i = 0; i < nfree; i++)
                res.covmat[static_cast<std::size_t>(w.ifree[j]) * n + w.ifree[i]] = w.R(i, j);
    }
    if (res.parerr) {
        for (int k = 0; k < n; k++)
            res.parerr[k] = 0;
        for (int j = 0; j < nfree; j++)
            if (w.R(j, j) > 0) res.parerr[w.ifree[j]] = std::sqrt(w.R(j, j));
    }
}

} // namespace

int LMfit(LMresidfunc resid, int m, int n, double* x, const LMparcon* pars, const LMconfig* config,
          void* priv, LMresult* result) {
    const LMconfig cfg = effectiveconfig(config);
    if (!resid) return -17;
    if (m <= 0 || !x) return -18;
    if (n < 1) return -19;
    int nfree = 0;
    for (int k = 0; k < n; k++)
        if (!isfixed(pars, k)) nfree++;
    if (nfree == 0) return -19;
    if (const int r = checkbounds(pars, n, x)) return r;
    if (!(cfg.ftol > 0 && cfg.xtol > 0 && cfg.gtol > 0 && cfg.stepbound > 0 && cfg.maxiter >= 0))
        return -23;
    if (m < nfree) return -24;

    std::optional<lmwork> storage;
    try {
        storage.emplace(m, n, nfree);
    } catch (const std::exception&) {
        return -20;
    }
    lmwork& w = *storage;
    setup(w, pars, n);

    if (resid(m, n, x, w.fvec.data(), nullptr, priv) < 0) return 0;
    int nfev = 1;
    double fnorm = vecnorm(m, w.fvec.data());
    const double chi2start = fnorm * fnorm;
    for (int j = 0; j < nfree; j++)
        w.xf[j] = x[w.ifree[j]];
    for (int k = 0; k < n; k++)
        w.xw[k] = x[k];
    double par = 0, fnorm1 = -1, xnorm = -1, delta = 0, gnorm = 0;
    int iter = 1, status = 0;

    while (status == 0) {
        spread(w, w.xf.data(), w.xw.data());
        if (LMjacob(resid, m, nfree, w.ifree.data(), n, w.xw.data(), w.fvec.data(), w.J.data(), m,
                    cfg.epsjac, w.jacwa.data(), priv, &nfev, w.step.data(), w.stepfrac.data(),
                    w.side.data(), w.hiflag.data(), w.hi.data(), w.dbg.data(), w.dbgrel.data(),
                    w.dbgabs.data(), cfg.workers) < 0)
            return 0;
        pegatbounds(w, m);
        qrdecomp(m, nfree, w.J.data(), m, 1, w.ipvt.data(), w.wa1.data(), w.wa2.data(),
                 w.wa3.data());

        if (iter == 1) {
            for (int j = 0; j < nfree; j++)
                w.diag[w.ifree[j]] = w.wa2[j] == 0 ? 1 : w.wa2[j];
            xnorm = scalednorm(w, w.xf.data());
            delta = xnorm == 0 ? cfg.stepbound : cfg.stepbound * xnorm;
        }
        applyqt(w, m);
        if (cfg.finitecheck > 0 && !allfinite(w)) return -16;
        gnorm = gradientnorm(w, fnorm);
        if (gnorm <= cfg.gtol) {
            status = 4;
            break;
        }
        for (int j = 0; j < nfree; j++) {
            double& d = w.diag[w.ifree[j]];
            d = maxof(d, w.wa2[j]);
        }

        double ratio = 0;
        bool accepted = false;
        do {
            LMparam(nfree, w.J.data(), m, w.ipvt.data(), w.ifree.data(), w.diag.data(),
                    w.qtf.data(), delta, &par, w.wa1.data(), w.wa2.data(), w.wa3.data(),
                    w.wa4.data());
            for (int j = 0; j < nfree; j++)
                w.wa1[j] = -w.wa1[j];
            const double alpha = boundedstep(w);
            const double pnorm = scalednorm(w, w.wa1.data());
            // A step that a bound cut short tells how far the bound was, not how far
            // the model holds: the radius follows the step the model asked for. Cut
            // below the x-tolerance, the step does no more than put a parameter on its
            // bound.
            const bool cut = alpha < 1;
            const double plen = cut ? pnorm / alpha : pnorm;
            const bool ontobound = cut && pnorm <= cfg.xtol * xnorm;
            if (iter == 1) delta = minof(delta, plen);

            spread(w, w.wa2.data(), w.xw.data());
            const int r = resid(m, n, w.xw.data(), w.wa4.data(), nullptr, priv);
            nfev++;
            if (r < 0) {
                status = r;
                break;
            }
            fnorm1 = vecnorm(m, w.wa4.data());

            double actred = -1;
            if (0.1 * fnorm1 < fnorm) actred = 1 - (fnorm1 / fnorm) * (fnorm1 / fnorm);
            for (int j = 0; j < nfree; j++) {
                w.wa3[j] = 0;
                const double t = w.wa1[w.ipvt[j]];
                for (int i = 0; i <= j; i++)
                    w.wa3[i] += w.R(i, j) * t;
            }
            const double temp1 = vecnorm(nfree, w.wa3.data()) * alpha / fnorm;
            const double temp2 = std::sqrt(alpha * par) * pnorm / fnorm;
            const double prered = temp1 * temp1 + temp2 * temp2 / 0.5;
            const double dirder = -(temp1 * temp1 + temp2 * temp2);
            ratio = prered != 0 ? actred / prered : 0;
            // Such a move changes chi^2 by rounding only and its ratio is noise: it is
            // taken unless chi^2 rose by more than ftol, and leaves radius and par alone.
            const bool projected = ontobound && actred >= -cfg.ftol;

            if (!projected && ratio <= 0.25) {
                double temp = actred >= 0 ? 0.5 : 0.5 * dirder / (dirder + 0.5 * actred);
                if (0.1 * fnorm1 >= fnorm || temp < 0.1) temp = 0.1;
                delta = temp * minof(delta, plen / 0.1);
                par /= temp;
            } else if (!projected && (par == 0 || ratio >= 0.75)) {
                delta = plen / 0.5;
                par = 0.5 * par;
            }
            accepted = ratio >= 1e-4 || projected;
            if (accepted) {
                w.xf = w.wa2;
                xnorm = scalednorm(w, w.xf.data());
                w.fvec = w.wa4;
                fnorm = fnorm1;
                iter++;
            }
            // An accepted step that a bound cut short ends on the bound, not where the
            // model's minimum lies: its small reductions say nothing of convergence,
            // which the next step, with the parameter on its bound, judges.
            const bool judged = !(cut && accepted);

            const bool ftolmet =
                std::fabs(actred) <= cfg.ftol && prered <= cfg.ftol && 0.5 * ratio <= 1;
            if (judged && ftolmet) status = 1;
            if (judged && delta <= cfg.xtol * xnorm) status = 2;
            if (ftolmet && status == 2) status = 3;
            if (status != 0) break;
            if (cfg.maxnfev > 0 && nfev >= cfg.maxnfev) status = 5;
            if (iter >= cfg.maxiter) status = 5;
            if (judged && std::fabs(actred) <= lmeps && prered <= lmeps && 0.5 * ratio <= 1)
                status = 6;
            if (judged && delta <= lmeps * xnorm) status = 7;
            if (gnorm <= lmeps) status = 8;
        } while (status == 0 && !accepted && !std::isnan(ratio));
        // A ratio that is neither accepted nor rejected is NaN: the model holds values
        // that are not finite, and the same Jacobian would come back for ever.
        if (status == 0 && std::isnan(ratio)) return -16;
    }

    spread(w, w.xf.data(), x);
    if (cfg.finalcall > 0 && status > 0) {
        resid(m, n, x, w.fvec.data(), nullptr, priv);
        nfev++;
    }
    const int npegged = countpegged(pars, n, x);
    if (result) {
        LMresult& res = *result;
        if (res.covmat || res.parerr) writecovariance(w, n, cfg.covtol, res);
        std::snprintf(res.version, sizeof res.version, "%s", "1.2");
        const double chinorm = maxof(fnorm, fnorm1);
        res.chi2 = chinorm * chinorm;
        res.chi2start = chi2start;
        res.status = status;
        res.niter = iter;
        res.nfev = nfev;
        res.npar = n;
        res.nfree = nfree;
        res.npegged = npegged;
        res.npts = m;
        if (res.resid)
            for (int i = 0; i < m; i++)
                res.resid[i] = w.fvec[i];
    }
    return status;
}
