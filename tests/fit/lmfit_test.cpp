#include "fit/lmfit.h"

#include "tests/fit/lmtestmath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// What a residual function saw, and a planned failure.
struct Trace {
    std::vector<std::vector<double>> calls;
    std::vector<double> target; // for the shifted identity problem
    int failat = 0;             // 1-based call number that fails
    int failcode = -1;

    int record(int n, const double* x) {
        calls.emplace_back(x, x + n);
        return static_cast<int>(calls.size()) == failat ? failcode : 0;
    }
};

Trace& trace(void* p) {
    return *static_cast<Trace*>(p);
}

int rosenbrock(int, int n, const double* x, double* f, double**, void* p) {
    f[0] = 10 * (x[1] - x[0] * x[0]);
    f[1] = 1 - x[0];
    return trace(p).record(n, x);
}

// f = x - target: each parameter pulled towards its own target.
int shifted(int m, int n, const double* x, double* f, double**, void* p) {
    for (int i = 0; i < m; i++)
        f[i] = x[i] - trace(p).target[i];
    return trace(p).record(n, x);
}

// Gradient exactly zero at 0, residuals not.
int twopoint(int, int n, const double* x, double* f, double**, void* p) {
    f[0] = x[0] - 1;
    f[1] = x[0] + 1;
    return trace(p).record(n, x);
}

// Each Gauss-Newton step moves by one and never converges.
int decay(int, int n, const double* x, double* f, double**, void* p) {
    f[0] = std::exp(-x[0]);
    return trace(p).record(n, x);
}

const double tline[5] = {0, 1, 2, 3, 4};
const double yline[5] = {1.1, 2.9, 5.2, 7.1, 8.8};

// y = x0 + x1 t^2 + x2 t; x1 is meant to be fixed.
int line(int m, int n, const double* x, double* f, double**, void* p) {
    for (int i = 0; i < m; i++)
        f[i] = x[0] + x[1] * tline[i] * tline[i] + x[2] * tline[i] - yline[i];
    return trace(p).record(n, x);
}

// The Gauss-Newton step from 2 overshoots to where |atan| is larger.
int arctan(int, int n, const double* x, double* f, double**, void* p) {
    f[0] = std::atan(x[0]);
    return trace(p).record(n, x);
}

// f = x - 10, except at x = 10 where the trial value planned in target[0] comes back.
int plannedtrial(int, int n, const double* x, double* f, double**, void* p) {
    f[0] = x[0] == 10 ? trace(p).target[0] : x[0] - 10;
    return trace(p).record(n, x);
}

// f = x - 1000 up to the first trial (call 3), which shifts f by a constant chosen so
// that the actual reduction is target[0] times the one a linear model predicts for
// its step; the slope stays 1.
int plannedratio(int, int n, const double* x, double* f, double**, void* p) {
    Trace& t = trace(p);
    const double f0 = -1000;
    if (t.calls.size() == 2) {
        const double rest = (f0 + x[0]) / f0;
        t.target.push_back(f0 * std::sqrt(1 - t.target[0] * (1 - rest * rest)) - (f0 + x[0]));
    }
    f[0] = x[0] - 1000 + (t.target.size() > 1 ? t.target[1] : 0);
    return t.record(n, x);
}

// f = x - 5, except exactly at x = 1 where it jumps to 100.
int wallatone(int, int n, const double* x, double* f, double**, void* p) {
    f[0] = x[0] == 1 ? 100 : x[0] - 5;
    return trace(p).record(n, x);
}

// Not finite once x0 passes 1.
int nanbeyond(int, int n, const double* x, double* f, double**, void* p) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    f[0] = x[0] > 1 ? nan : x[0] - 3;
    f[1] = x[1] - 1;
    return trace(p).record(n, x);
}

LMresult sentinel() {
    LMresult r{};
    r.chi2 = 123;
    r.status = 77;
    return r;
}

bool untouched(const LMresult& r) {
    return r.chi2 == 123 && r.status == 77 && r.nfev == 0;
}

LMparcon bounded(double lo, double hi, double step = 0) {
    LMparcon c{};
    c.bounded[0] = c.bounded[1] = 1;
    c.bound[0] = lo;
    c.bound[1] = hi;
    c.step = step;
    return c;
}

} // namespace

TEST(LMfit, refusescallsintheorderofitschecks) {
    LMparcon fixedlo{};
    fixedlo.fixed = 1;
    fixedlo.bounded[0] = 1;
    fixedlo.bound[0] = 0.5;
    LMparcon fixedhi = fixedlo;
    fixedhi.bounded[0] = 0;
    fixedhi.bounded[1] = 1;
    fixedhi.bound[1] = -0.5;
    LMparcon fixedall{};
    fixedall.fixed = 1;
    const LMparcon crossed = bounded(0, 0);
    const LMparcon above = bounded(-2, -1);
    const LMparcon free{};

    struct Case {
        const char* what;
        bool noresid, nox;
        int m, n;
        std::vector<LMparcon> pars; // empty: none passed
        int want;
    } cases[] = {
        {"no residual function first", true, false, 0, 0, {}, -17},
        {"no residuals", false, false, 0, 3, {}, -18},
        {"negative residual count", false, false, -1, 3, {}, -18},
        {"no parameter vector before n", false, true, 3, 0, {}, -18},
        {"no parameters", false, false, 3, 0, {}, -19},
        {"every parameter fixed", false, false, 3, 3, {fixedall, fixedall, fixedall}, -19},
        {"all fixed before bounds", false, false, 3, 3, {fixedlo, fixedall, fixedall}, -19},
        {"fixed below its lower bound", false, false, 3, 3, {fixedlo, free, free}, -21},
        {"fixed above its upper bound", false, false, 3, 3, {free, fixedhi, free}, -21},
        {"free above its upper bound", false, false, 3, 3, {free, free, above}, -21},
        {"free with crossed bounds", false, false, 3, 3, {free, crossed, free}, -22},
        {"first offending parameter decides", false, false, 3, 3, {crossed, above, free}, -22},
        {"bounds before residual count", false, false, 1, 3, {fixedlo, free, free}, -21},
        {"fewer residuals than free parameters", false, false, 2, 3, {}, -24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Trace t;
        t.target = std::vector<double>{1, 2, 3};
        std::vector<double> x = {0, 0, 0};
        LMresult res = sentinel();
        const int status =
            LMfit(c.noresid ? nullptr : shifted, c.m, c.n, c.nox ? nullptr : x.data(),
                  c.pars.empty() ? nullptr : c.pars.data(), nullptr, &t, &res);
        EXPECT_EQ(status, c.want);
        EXPECT_TRUE(untouched(res));
        EXPECT_TRUE(t.calls.empty());
        EXPECT_EQ(x, (std::vector<double>{0, 0, 0}));
    }
}

TEST(LMfit, acceptsedgecasesthechecksletthrough) {
    LMparcon pinned{}; // fixed, both bounds on its value: the crossed-bounds test skips it
    pinned.fixed = 1;
    pinned.bounded[0] = pinned.bounded[1] = 1;
    const LMparcon onlower = bounded(0, 5);
    const LMparcon free{};
    struct Case {
        const char* what;
        int m;
        std::vector<LMparcon> pars;
        std::vector<double> want;
    } cases[] = {
        {"as many residuals as free parameters", 2, {free, free, pinned}, {1, 2, 0}},
        {"start on a lower bound", 3, {onlower, free, free}, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Trace t;
        t.target = std::vector<double>{1, 2, 3};
        std::vector<double> x = {0, 0, 0};
        LMresult res{};
        const int status = LMfit(shifted, c.m, 3, x.data(), c.pars.data(), nullptr, &t, &res);
        EXPECT_GE(status, 1);
        EXPECT_LE(status, 4);
        for (int k = 0; k < 3; k++)
            EXPECT_NEAR(x[k], c.want[k], 1e-9);
        EXPECT_EQ(res.npts, c.m);
    }
}

TEST(LMfit, residualfailureatthestartorinajacobiangivesstatuszero) {
    for (int failat : {1, 2, 3}) {
        Trace t;
        t.failat = failat;
        t.failcode = -5;
        std::vector<double> x = {-1.2, 1};
        LMresult res = sentinel();
        EXPECT_EQ(LMfit(rosenbrock, 2, 2, x.data(), nullptr, nullptr, &t, &res), 0);
        EXPECT_EQ(static_cast<int>(t.calls.size()), failat);
        EXPECT_EQ(x, (std::vector<double>{-1.2, 1}));
        EXPECT_TRUE(untouched(res));
    }
}

TEST(LMfit, residualfailureatatrialpointreturnsitsvalue) {
    const double h = 1e-6;
    LMparcon pars[2] = {};
    pars[0].step = pars[1].step = h;
    Trace run;
    std::vector<double> x0 = {-1.2, 1};
    ASSERT_GT(LMfit(rosenbrock, 2, 2, x0.data(), pars, nullptr, &run, nullptr), 0);

    // The second Jacobian starts at the first accepted point: its first call shifts x0
    // of the call before it by the step.
    size_t jac2 = 0;
    for (size_t k = 4; k < run.calls.size() && !jac2; k++)
        if (run.calls[k][0] == run.calls[k - 1][0] + h && run.calls[k][1] == run.calls[k - 1][1])
            jac2 = k;
    ASSERT_GT(jac2, 0u);
    const std::vector<double> accepted = run.calls[jac2 - 1];

    Trace t;
    t.failat = static_cast<int>(jac2) + 3; // the trial after that Jacobian (1-based)
    t.failcode = -7;
    std::vector<double> x = {-1.2, 1};
    LMresult res{};
    EXPECT_EQ(LMfit(rosenbrock, 2, 2, x.data(), pars, nullptr, &t, &res), -7);
    EXPECT_EQ(x, accepted);
    EXPECT_EQ(res.status, -7);
    EXPECT_EQ(res.nfev, t.failat);
    EXPECT_EQ(static_cast<int>(t.calls.size()), t.failat); // no final call
    EXPECT_EQ(res.niter, 2);
}

TEST(LMfit, finalcallevaluatesthereturnedparameters) {
    for (int finalcall : {1, 0}) {
        LMconfig cfg;
        cfg.finalcall = finalcall;
        Trace t;
        std::vector<double> x = {-1.2, 1};
        LMresult res{};
        const int status = LMfit(rosenbrock, 2, 2, x.data(), nullptr, &cfg, &t, &res);
        EXPECT_GE(status, 1);
        EXPECT_EQ(res.nfev, static_cast<int>(t.calls.size()));
        if (finalcall) {
            EXPECT_EQ(t.calls.back(), x);
        }
        EXPECT_NEAR(x[0], 1, 1e-8);
        EXPECT_NEAR(x[1], 1, 1e-8);
    }
}

TEST(LMfit, zerogradientatthestartendswithstatusfour) {
    LMparcon par{};
    par.step = 0.5;
    Trace t;
    std::vector<double> x = {0};
    LMresult res{};
    EXPECT_EQ(LMfit(twopoint, 2, 1, x.data(), &par, nullptr, &t, &res), 4);
    EXPECT_EQ(x[0], 0);
    EXPECT_DOUBLE_EQ(res.chi2start, 2);
    EXPECT_EQ(res.chi2, res.chi2start); // no trial was made
    EXPECT_EQ(res.niter, 1);
    EXPECT_EQ(res.nfev, 3); // start, one difference, final call
}

TEST(LMfit, iterationandcalllimitsgivestatusfive) {
    struct Case {
        int maxiter, maxnfev;
        int niter, nfev;
    } cases[] = {
        {0, 0, 200, 400}, // default limit: 199 accepted steps, 2 calls each
        {5, 0, 5, 10},
        {0, 5, 3, 6}, // start, jac, trial, jac, trial reaches 5; then the final call
    };
    for (const Case& c : cases) {
        LMconfig cfg;
        if (c.maxiter) cfg.maxiter = c.maxiter;
        cfg.maxnfev = c.maxnfev;
        Trace t;
        std::vector<double> x = {0};
        LMresult res{};
        EXPECT_EQ(LMfit(decay, 1, 1, x.data(), nullptr, &cfg, &t, &res), 5);
        EXPECT_EQ(res.niter, c.niter);
        EXPECT_EQ(res.nfev, c.nfev);
        EXPECT_NEAR(x[0], c.niter - 1, 1e-3); // every step is accepted and moves by one
    }
}

TEST(LMfit, rejectedlasttrialsetschisquare) {
    // The call limit ends the fit right after a rejected trial: chi2 is that trial's,
    // larger than the chi2 of the returned parameters.
    LMconfig cfg;
    cfg.maxnfev = 3;
    Trace t;
    std::vector<double> x = {2};
    double resid = 0;
    LMresult res{};
    res.resid = &resid;
    EXPECT_EQ(LMfit(arctan, 1, 1, x.data(), nullptr, &cfg, &t, &res), 5);
    ASSERT_EQ(t.calls.size(), 4u);
    EXPECT_EQ(x[0], 2);
    EXPECT_EQ(resid, std::atan(2.0));
    const double trial = std::atan(t.calls[2][0]);
    EXPECT_GT(std::fabs(trial), std::atan(2.0));
    EXPECT_EQ(res.chi2, trial * trial);
    EXPECT_EQ(res.niter, 1);
}

TEST(LMfit, trialoutcomesetsthenexttrustradius) {
    // From x = 0 with step 1 the Jacobian is exactly 1 and the Gauss-Newton step of 10
    // lies inside the first radius, so the first trial is x = 10 with a predicted
    // reduction of 1 and an actual one of 1 - (v/10)^2. A rejected trial shrinks the
    // radius from 10 by the factor the reduction gives; the next trial then lies within
    // a tenth of that radius.
    struct Case {
        const char* what;
        double v;          // residual at the trial point
        double nextradius; // 0: the trial is accepted
    } cases[] = {
        {"ratio above 1e-4 accepts", -10 * std::sqrt(1 - 5e-4), 0},
        {"ratio below 1e-4 halves", -10 * std::sqrt(1 - 5e-5), 5},
        {"moderate increase: factor 1/(r^2 + 1)", 20, 2},
        {"larger increase: factor at least 0.1", 50, 1},
        {"tenfold increase: factor 0.1", 200, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LMparcon par{};
        par.step = 1;
        Trace t;
        t.target = std::vector<double>{c.v};
        std::vector<double> x = {0};
        LMfit(plannedtrial, 1, 1, x.data(), &par, nullptr, &t, nullptr);
        ASSERT_GE(t.calls.size(), 4u);
        EXPECT_EQ(t.calls[1][0], 1);
        EXPECT_EQ(t.calls[2][0], 10);
        const double next = t.calls[3][0];
        if (c.nextradius == 0) {
            EXPECT_EQ(next, 11); // the Jacobian at the accepted point
        } else {
            EXPECT_GE(next, 0.9 * c.nextradius);
            EXPECT_LE(next, 1.1 * c.nextradius);
        }
    }
}

TEST(LMfit, acceptedratiosetsthenextradius) {
    // The first radius, 0.01, limits the first step; the ratio of actual to predicted
    // reduction then halves, keeps or doubles the radius for the second step.
    struct Case {
        double ratio, growth;
    } cases[] = {{0.24, 0.5}, {0.26, 1}, {0.74, 1}, {0.76, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ratio);
        LMconfig cfg;
        cfg.stepbound = 0.01;
        LMparcon par{};
        par.step = 1e-3;
        Trace t;
        t.target = std::vector<double>{c.ratio};
        std::vector<double> x = {0};
        LMfit(plannedratio, 1, 1, x.data(), &par, &cfg, &t, nullptr);
        ASSERT_GE(t.calls.size(), 5u);
        const double first = t.calls[2][0], second = t.calls[4][0] - first;
        EXPECT_EQ(t.calls[3][0], first + 1e-3); // accepted: the Jacobian at the trial
        EXPECT_GE(second / first, 0.9 * c.growth);
        EXPECT_LE(second / first, 1.1 * c.growth);
    }
}

TEST(LMfit, goodstepdoublestheradius) {
    // A linear residual predicts every reduction exactly (ratio 1): from a small first
    // radius each accepted step is twice the one before, to within a tenth.
    LMconfig cfg;
    cfg.stepbound = 1e-3;
    LMparcon par{};
    par.step = 1e-4;
    Trace t;
    t.target = std::vector<double>{100};
    std::vector<double> x = {0};
    EXPECT_GE(LMfit(shifted, 1, 1, x.data(), &par, &cfg, &t, nullptr), 1);
    EXPECT_NEAR(x[0], 100, 1e-9);
    // Trials are the calls 2, 4, 6, ...; each is limited by the radius while the
    // remaining distance to 100 exceeds it.
    int doubled = 0;
    for (size_t k = 4; k < t.calls.size(); k += 2) {
        const double before = t.calls[k - 2][0], last = before - t.calls[k - 4][0];
        if (before + 2.2 * last >= 100) break;
        SCOPED_TRACE(k);
        EXPECT_GE((t.calls[k][0] - before) / last, 1.8);
        EXPECT_LE((t.calls[k][0] - before) / last, 2.2);
        doubled++;
    }
    EXPECT_GE(doubled, 10);
    EXPECT_GE(t.calls[2][0], 0.9e-3);
    EXPECT_LE(t.calls[2][0], 1.1e-3);
}

TEST(LMfit, parameteronaboundwithoutwarddescentstaysthere) {
    const LMparcon pars[2] = {bounded(0, 5), LMparcon{}};
    Trace t;
    t.target = std::vector<double>{-1, 2};
    std::vector<double> x = {0, 0};
    LMresult res{};
    const int status = LMfit(shifted, 2, 2, x.data(), pars, nullptr, &t, &res);
    EXPECT_GE(status, 1);
    EXPECT_LE(status, 4);
    EXPECT_EQ(x[0], 0);
    EXPECT_NEAR(x[1], 2, 1e-6); // chi2 is dominated by the pegged residual
    EXPECT_EQ(res.npegged, 1);
    for (const auto& call : t.calls)
        EXPECT_GE(call[0], 0);
}

TEST(LMfit, stepcrossingaboundisshortenedasawhole) {
    const LMparcon pars[2] = {bounded(-10, 1, 0.5), bounded(-10, 10, 0.5)};
    Trace t;
    t.target = std::vector<double>{4, 2};
    std::vector<double> x = {0, 0};
    LMresult res{};
    EXPECT_EQ(LMfit(shifted, 2, 2, x.data(), pars, nullptr, &t, &res), 4);
    ASSERT_GE(t.calls.size(), 4u);
    EXPECT_EQ(t.calls[3], (std::vector<double>{1, 0.5})); // the Gauss-Newton step (4, 2) cut at 1/4
    EXPECT_EQ(x[0], 1);
    EXPECT_NEAR(x[1], 2, 1e-12);
    EXPECT_EQ(res.npegged, 1);
    for (const auto& call : t.calls)
        EXPECT_LE(call[0], 1); // backward difference on the bound
}

TEST(LMfit, resultrecordholdscovarianceerrorsandresiduals) {
    LMparcon pars[3] = {};
    pars[1].fixed = 1;
    pars[0].step = pars[2].step = 1e-3; // exact differences of the linear model
    Trace t;
    std::vector<double> x = {0, 0.5, 0};
    std::vector<double> err(3, -1), cov(9, -1), resid(5, -1);
    LMresult res{};
    res.parerr = err.data();
    res.covmat = cov.data();
    res.resid = resid.data();
    const int status = LMfit(line, 5, 3, x.data(), pars, nullptr, &t, &res);
    EXPECT_GE(status, 1);
    EXPECT_LE(status, 4);
    EXPECT_STREQ(res.version, "1.2");
    EXPECT_EQ(res.status, status);
    EXPECT_EQ(res.npar, 3);
    EXPECT_EQ(res.nfree, 2);
    EXPECT_EQ(res.npts, 5);
    EXPECT_EQ(res.npegged, 0);
    EXPECT_EQ(res.nfev, static_cast<int>(t.calls.size()));
    EXPECT_EQ(x[1], 0.5);

    // Straight line through (t, y - 0.5 t^2): covariance = inverse of A^T A, A = [1 t].
    lmtest::matrix A(10);
    for (int i = 0; i < 5; i++) {
        A[i] = 1;
        A[5 + i] = tline[i];
    }
    const lmtest::matrix C = lmtest::inverse(lmtest::normalmatrix(A, 5, 2), 2);
    const int idx[2] = {0, 2};
    for (int a = 0; a < 2; a++) {
        EXPECT_NEAR(err[idx[a]], std::sqrt(C[a * 2 + a]), 1e-10);
        for (int b = 0; b < 2; b++)
            EXPECT_NEAR(cov[idx[a] * 3 + idx[b]], C[b * 2 + a], 1e-10);
    }
    EXPECT_EQ(err[1], 0);
    for (int k = 0; k < 3; k++) {
        EXPECT_EQ(cov[3 + k], 0);
        EXPECT_EQ(cov[k * 3 + 1], 0);
    }
    double chi2 = 0;
    for (int i = 0; i < 5; i++) {
        const double want = x[0] + 0.5 * tline[i] * tline[i] + x[2] * tline[i] - yline[i];
        EXPECT_EQ(resid[i], want);
        chi2 += want * want;
    }
    EXPECT_NEAR(res.chi2, chi2, 1e-12);
}

TEST(LMfit, configurationfieldsoutsidetheirrulekeepthedefaults) {
    Trace ref;
    std::vector<double> xref = {-1.2, 1};
    LMresult want{};
    LMfit(rosenbrock, 2, 2, xref.data(), nullptr, nullptr, &ref, &want);

    LMconfig ignored;
    ignored.ftol = 0;
    ignored.xtol = -1;
    ignored.gtol = 0;
    ignored.epsjac = -1;
    ignored.stepbound = 0;
    ignored.covtol = -1;
    ignored.maxiter = 0;
    ignored.finalcall = -1;
    ignored.finitecheck = -1;
    LMconfig userscale; // has no meaning of its own: scales still from the column norms
    userscale.userscale = 1;
    for (const LMconfig& cfg : {ignored, userscale}) {
        Trace t;
        std::vector<double> x = {-1.2, 1};
        LMresult res{};
        LMfit(rosenbrock, 2, 2, x.data(), nullptr, &cfg, &t, &res);
        EXPECT_EQ(x, xref);
        EXPECT_EQ(res.status, want.status);
        EXPECT_EQ(res.nfev, want.nfev);
        EXPECT_EQ(res.niter, want.niter);
        EXPECT_EQ(res.chi2, want.chi2);
    }
}

TEST(LMfit, valuesthatarenotfiniteendthefitwithminussixteen) {
    // With the check on the Jacobian is refused; without it the step's ratio turns NaN,
    // which must end the fit as well instead of repeating the same iteration for ever.
    for (int finitecheck : {1, 0}) {
        LMconfig cfg;
        cfg.finitecheck = finitecheck;
        LMparcon pars[2] = {};
        pars[0].step = pars[1].step = 0.5;
        Trace t;
        std::vector<double> x = {1, 0};
        LMresult res = sentinel();
        EXPECT_EQ(LMfit(nanbeyond, 2, 2, x.data(), pars, &cfg, &t, &res), -16);
        EXPECT_EQ(x, (std::vector<double>{1, 0}));
        EXPECT_TRUE(untouched(res));
    }
}

TEST(LMfit, trialwithinarelativeepsofaboundisputonit) {
    // The exact Gauss-Newton step lands one unit in the last place above the lower bound.
    const double lo = 1.5;
    const LMparcon par = bounded(lo, 10, 0.5);
    Trace t;
    t.target.push_back(std::nextafter(lo, 2.0));
    std::vector<double> x = {3};
    LMresult res{};
    EXPECT_GE(LMfit(shifted, 1, 1, x.data(), &par, nullptr, &t, &res), 1);
    ASSERT_GE(t.calls.size(), 3u);
    EXPECT_EQ(t.calls[2][0], lo);
    EXPECT_EQ(x[0], lo);
    EXPECT_EQ(res.npegged, 1);
}

TEST(LMfit, stepcutatabounddecadesfromitsstartendsexactlyonit) {
    // From -1 towards 5 the step is cut at an upper bound of 1e-20, and -1 + 1 rounds to
    // 0: no clip relative to the bound reaches it from there, yet the trial is the bound.
    const LMparcon par = bounded(-10, 1e-20, 0.5);
    Trace t;
    t.target.push_back(5);
    std::vector<double> x = {-1};
    LMresult res{};
    const int status = LMfit(shifted, 1, 1, x.data(), &par, nullptr, &t, &res);
    EXPECT_GE(status, 1);
    EXPECT_LE(status, 4);
    ASSERT_GE(t.calls.size(), 3u);
    EXPECT_EQ(t.calls[2][0], 1e-20);
    EXPECT_EQ(x[0], 1e-20);
    EXPECT_EQ(res.npegged, 1);
}

TEST(LMfit, cutstepthatonlyreachesaboundistakenunlesschisquarerises) {
    // From a hair below the upper bound 1 every step towards 5 is cut to a move below the
    // x-tolerance, onto the bound, where chi^2 jumps: that trial must not be taken.
    const LMparcon par = bounded(-10, 1, 0.5);
    Trace t;
    std::vector<double> x = {1 - 1e-13};
    double resid = 0;
    LMresult res{};
    res.resid = &resid;
    const int status = LMfit(wallatone, 1, 1, x.data(), &par, nullptr, &t, &res);
    EXPECT_GE(status, 1);
    EXPECT_LE(status, 4);
    EXPECT_LT(x[0], 1);
    EXPECT_GE(x[0], 1 - 1e-13);
    EXPECT_EQ(resid, x[0] - 5);
    EXPECT_EQ(res.npegged, 0);
}

TEST(LMfit, tolerancesbelowprecisionendwithawarning) {
    LMconfig cfg;
    cfg.ftol = cfg.xtol = cfg.gtol = 1e-300;
    LMparcon pars[3] = {};
    pars[1].fixed = 1;
    Trace ref, t;
    std::vector<double> want = {0, 0.5, 0}, x = want;
    LMfit(line, 5, 3, want.data(), pars, nullptr, &ref, nullptr);
    LMresult res{};
    const int status = LMfit(line, 5, 3, x.data(), pars, &cfg, &t, &res);
    EXPECT_GE(status, 6);
    EXPECT_LE(status, 8);
    EXPECT_EQ(res.status, status);
    EXPECT_EQ(t.calls.back(), x); // the final call is made for warnings too
    EXPECT_EQ(res.nfev, static_cast<int>(t.calls.size()));
    EXPECT_NEAR(x[0], want[0], 1e-7);
    EXPECT_NEAR(x[2], want[2], 1e-7);
}
