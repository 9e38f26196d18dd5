// Least-squares problems with published minima and standard errors, reached from
// their usual start points, with and without an active bound.
#include "fit/lmfit.h"

#include "tests/fit/lmtestmath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// A two-parameter curve y = g(b, x) with its partial derivatives.
struct Curve {
    const char* name;
    std::vector<double> x, y;
    double (*g)(const double* b, double x);
    void (*dg)(const double* b, double x, double* d);
    double bcert[2], sdcert[2], rsscert;
    std::vector<std::vector<double>> starts;
};

// Residuals y - g; analytic derivatives when the engine asks for them.
int curveresid(int m, int, const double* b, double* f, double** dvec, void* p) {
    const Curve& c = *static_cast<const Curve*>(p);
    for (int i = 0; i < m; i++) {
        f[i] = c.y[i] - c.g(b, c.x[i]);
        if (!dvec) continue;
        double d[2];
        c.dg(b, c.x[i], d);
        for (int j = 0; j < 2; j++)
            if (dvec[j]) dvec[j][i] = -d[j];
    }
    return 0;
}

// NIST StRD "Misra1a": y = b1 (1 - exp(-b2 x)).
Curve misra1a() {
    return {"Misra1a",
            {77.6, 114.9, 141.1, 190.8, 239.9, 289.0, 332.8, 378.4, 434.8, 477.3, 536.8, 593.1,
             689.1, 760.0},
            {10.07, 14.73, 17.94, 23.93, 29.61, 35.18, 40.02, 44.82, 50.76, 55.05, 61.01, 66.40,
             75.47, 81.78},
            [](const double* b, double x) { return b[0] * (1 - std::exp(-b[1] * x)); },
            [](const double* b, double x, double* d) {
                d[0] = 1 - std::exp(-b[1] * x);
                d[1] = b[0] * x * std::exp(-b[1] * x);
            },
            {2.3894212918E+02, 5.5015643181E-04},
            {2.7070075241E+00, 7.2668688436E-06},
            1.2455138894E-01,
            {{500, 1e-4}, {250, 5e-4}}};
}

// NIST StRD "DanWood": y = b1 x^b2.
Curve danwood() {
    return {"DanWood",
            {1.309, 1.471, 1.490, 1.565, 1.611, 1.680},
            {2.138, 3.421, 3.597, 4.340, 4.882, 5.660},
            [](const double* b, double x) { return b[0] * std::pow(x, b[1]); },
            [](const double* b, double x, double* d) {
                d[0] = std::pow(x, b[1]);
                d[1] = b[0] * std::pow(x, b[1]) * std::log(x);
            },
            {7.6886226176E-01, 3.8604055871E+00},
            {1.8281973860E-02, 5.1726610913E-02},
            4.3173084083E-03,
            {{1, 5}, {0.7, 4}}};
}

// Inverse of J^T J with the analytic Jacobian at b.
lmtest::matrix inversenormal(const Curve& c, const double* b) {
    const int m = static_cast<int>(c.x.size());
    lmtest::matrix J(2 * m);
    for (int i = 0; i < m; i++) {
        double d[2];
        c.dg(b, c.x[i], d);
        J[i] = d[0];
        J[m + i] = d[1];
    }
    return lmtest::inverse(lmtest::normalmatrix(J, m, 2), 2);
}

} // namespace

TEST(LMfitproblems, reachescertifiedvaluesanderrors) {
    for (const Curve& c : {misra1a(), danwood()}) {
        const int m = static_cast<int>(c.x.size());
        for (int side : {0, 3}) {
            for (const auto& start : c.starts) {
                SCOPED_TRACE(testing::Message() << c.name << " from " << start[0] << ", "
                                                << start[1] << " side " << side);
                LMparcon pars[2] = {};
                pars[0].diffside = pars[1].diffside = side;
                std::vector<double> b = start, err(2);
                LMresult res{};
                res.parerr = err.data();
                const int status =
                    LMfit(curveresid, m, 2, b.data(), pars, nullptr, const_cast<Curve*>(&c), &res);
                EXPECT_GE(status, 1);
                EXPECT_LE(status, 4);
                EXPECT_NEAR(res.chi2 / c.rsscert, 1, 1e-9);
                const lmtest::matrix C = inversenormal(c, b.data());
                const double scale = std::sqrt(res.chi2 / (m - 2));
                for (int j = 0; j < 2; j++) {
                    EXPECT_NEAR(b[j] / c.bcert[j], 1, 1e-8) << j;
                    EXPECT_NEAR(err[j] / std::sqrt(C[j * 2 + j]), 1, 1e-5) << j;
                    EXPECT_NEAR(err[j] * scale / c.sdcert[j], 1, 1e-5) << j;
                }
            }
        }
    }
}

TEST(LMfitproblems, stopsatanactiveboundwiththefreeparameteroptimal) {
    const Curve c = misra1a();
    const int m = static_cast<int>(c.x.size());
    for (const auto& start : c.starts) {
        SCOPED_TRACE(start[0]);
        LMparcon pars[2] = {};
        pars[0].bounded[0] = 1;
        pars[0].bound[0] = 245; // above the free minimum
        std::vector<double> b = start;
        LMresult res{};
        const int status =
            LMfit(curveresid, m, 2, b.data(), pars, nullptr, const_cast<Curve*>(&c), &res);
        EXPECT_GE(status, 1);
        EXPECT_LE(status, 4);
        EXPECT_EQ(b[0], 245);
        EXPECT_EQ(res.npegged, 1);
        // Gradient of chi^2: zero along b2, pushing b1 outward through its bound.
        double g[2] = {0, 0};
        for (int i = 0; i < m; i++) {
            double d[2];
            c.dg(b.data(), c.x[i], d);
            const double r = c.y[i] - c.g(b.data(), c.x[i]);
            g[0] += -2 * r * d[0];
            g[1] += -2 * r * d[1];
        }
        EXPECT_GT(g[0] * b[0] / res.chi2, 1e-3);
        EXPECT_NEAR(g[1] * b[1] / res.chi2, 0, 1e-5);
    }
}

namespace {

int rosenbrock(int, int, const double* x, double* f, double**, void*) {
    f[0] = 10 * (x[1] - x[0] * x[0]);
    f[1] = 1 - x[0];
    return 0;
}

int powellsingular(int, int, const double* x, double* f, double**, void*) {
    f[0] = x[0] + 10 * x[1];
    f[1] = std::sqrt(5.0) * (x[2] - x[3]);
    f[2] = (x[1] - 2 * x[2]) * (x[1] - 2 * x[2]);
    f[3] = std::sqrt(10.0) * (x[0] - x[3]) * (x[0] - x[3]);
    return 0;
}

const double meyert[16] = {50, 55, 60, 65, 70, 75, 80, 85, 90, 95, 100, 105, 110, 115, 120, 125};
const double meyery[16] = {34780, 28610, 23650, 19630, 16370, 13720, 11540, 9744,
                           8261,  7030,  6005,  5147,  4427,  3820,  3307,  2872};

int meyer(int m, int, const double* x, double* f, double**, void*) {
    for (int i = 0; i < m; i++)
        f[i] = x[0] * std::exp(x[1] / (meyert[i] + x[2])) - meyery[i];
    return 0;
}

} // namespace

TEST(LMfitproblems, classicaltestfunctions) {
    struct Case {
        const char* name;
        LMresidfunc f;
        int m, n;
        std::vector<double> start, want;
        double chi2, xtol, chi2tol;
        int maxstatus;
    } cases[] = {
        {"Rosenbrock", rosenbrock, 2, 2, {-1.2, 1}, {1, 1}, 0, 1e-9, 1e-20, 4},
        {"Powell singular (m = n)",
         powellsingular,
         4,
         4,
         {3, -1, 0, 1},
         {0, 0, 0, 0},
         0,
         1e-8,
         1e-30,
         5}, // singular at the minimum: the differences run into rounding first
        {"Meyer",
         meyer,
         16,
         3,
         {0.02, 4000, 250},
         {5.6096364710e-3, 6181.3463463, 345.22363462},
         87.945855171,
         1e-6,
         1e-8,
         4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> x = c.start;
        LMresult res{};
        const int status = LMfit(c.f, c.m, c.n, x.data(), nullptr, nullptr, nullptr, &res);
        EXPECT_GE(status, 1);
        EXPECT_LE(status, c.maxstatus);
        for (int k = 0; k < c.n; k++)
            EXPECT_NEAR(x[k], c.want[k], c.xtol * (c.want[k] == 0 ? 1 : std::fabs(c.want[k])));
        if (c.chi2 == 0)
            EXPECT_LT(res.chi2, c.chi2tol);
        else
            EXPECT_NEAR(res.chi2 / c.chi2, 1, c.chi2tol);
    }
}

TEST(LMfitproblems, boundedrosenbrockendsexactlyonthebound) {
    LMparcon pars[2] = {};
    pars[0].bounded[0] = pars[0].bounded[1] = 1;
    pars[0].bound[0] = -2;
    pars[0].bound[1] = 0.5;
    std::vector<double> x = {-1.2, 1};
    LMresult res{};
    const int status = LMfit(rosenbrock, 2, 2, x.data(), pars, nullptr, nullptr, &res);
    EXPECT_GE(status, 1);
    EXPECT_LE(status, 4);
    EXPECT_EQ(x[0], 0.5);
    EXPECT_NEAR(x[1], 0.25, 1e-9);
    EXPECT_NEAR(res.chi2, 0.25, 1e-12);
    EXPECT_EQ(res.npegged, 1);
}

namespace {

// Rosenbrock mirrored in x0: from (1.2, 1) its path runs down towards x0 = -1.
int mirroredrosenbrock(int, int, const double* x, double* f, double**, void*) {
    f[0] = 10 * (x[1] - x[0] * x[0]);
    f[1] = 1 + x[0];
    return 0;
}

// The point that the unbounded fit reaches after the given number of accepted steps.
std::vector<double> iterate(LMresidfunc f, int m, std::vector<double> x, int steps, void* priv) {
    LMconfig cfg;
    cfg.maxiter = steps + 1;
    LMfit(f, m, static_cast<int>(x.size()), x.data(), nullptr, &cfg, priv, nullptr);
    return x;
}

// Minimum of either Rosenbrock with x0 held at b: on the valley floor.
std::vector<double> rosenbrockatx0(double b) {
    return {b, b * b};
}

// Minimum of DanWood with the exponent held at b2: b1 by linear least squares.
std::vector<double> danwoodatexponent(double b2) {
    const Curve c = danwood();
    double sxy = 0, sxx = 0;
    for (size_t i = 0; i < c.x.size(); i++) {
        const double p = std::pow(c.x[i], b2);
        sxy += c.y[i] * p;
        sxx += p * p;
    }
    return {sxy / sxx, b2};
}

} // namespace

TEST(LMfitproblems, boundahairaheadofaniteratedoesnotendthefit) {
    // A bound placed a hair beyond an iterate, on the side its next step goes, cuts that
    // step to almost nothing. The fit must go on along the bound to the bounded minimum,
    // where the parameter sits on its bound and the other one is optimal for it.
    Curve dw = danwood();
    struct Problem {
        LMresidfunc f;
        int m;
        void* priv;
        std::vector<double> start;
        std::vector<double> (*minimum)(double b); // with the bounded parameter held at b
    };
    const Problem rosen{rosenbrock, 2, nullptr, {-1.2, 1}, rosenbrockatx0};
    const Problem mirrored{mirroredrosenbrock, 2, nullptr, {1.2, 1}, rosenbrockatx0};
    const Problem curve{curveresid, 6, &dw, {1, 5}, danwoodatexponent};
    struct Case {
        const char* name;
        const Problem& p;
        int steps, j, side; // bound on x[j] near the iterate after steps; side 0 lower, 1 upper
    } cases[] = {
        {"Rosenbrock, x0 up to a bound", rosen, 7, 0, 1},
        {"the same after one step", rosen, 1, 0, 1},
        {"mirrored, x0 down to a bound", mirrored, 7, 0, 0},
        {"DanWood, exponent down to a bound", curve, 1, 1, 0},
    };
    for (const Case& c : cases) {
        const Problem& p = c.p;
        const std::vector<double> near = iterate(p.f, p.m, p.start, c.steps, p.priv);
        for (double rel : {4e-16, 1e-14, 1e-12, 1e-11, 1e-10, 1e-8}) {
            SCOPED_TRACE(testing::Message() << c.name << ", relative distance " << rel);
            const double b = near[c.j] + (c.side ? rel : -rel) * std::fabs(near[c.j]);
            LMparcon pars[2] = {};
            pars[c.j].bounded[c.side] = 1;
            pars[c.j].bound[c.side] = b;
            std::vector<double> x = p.start;
            LMresult res{};
            const int status = LMfit(p.f, p.m, 2, x.data(), pars, nullptr, p.priv, &res);
            EXPECT_GE(status, 1);
            EXPECT_LE(status, 4);
            std::vector<double> want = p.minimum(b), f(p.m);
            p.f(p.m, 2, want.data(), f.data(), nullptr, p.priv);
            double chi2 = 0;
            for (double r : f)
                chi2 += r * r;
            EXPECT_NEAR(res.chi2 / chi2, 1, 1e-9);
            EXPECT_EQ(x[c.j], b);
            EXPECT_NEAR(x[1 - c.j], want[1 - c.j], 1e-8);
            EXPECT_EQ(res.npegged, 1);
        }
    }
}

TEST(LMfitproblems, startahairfromaboundleavesit) {
    // x1 starts just above its lower bound and the first step lowers it, so that step
    // is cut at once. The fit must leave the start and end where no feasible descent
    // remains: a zero gradient, except outward along x1 when it sits on the bound.
    for (double d : {1e-16, 1e-12, 1e-10}) {
        SCOPED_TRACE(d);
        LMparcon pars[2] = {};
        pars[1].bounded[0] = 1;
        pars[1].bound[0] = 1 - d;
        std::vector<double> x = {-1.2, 1};
        LMresult res{};
        const int status = LMfit(rosenbrock, 2, 2, x.data(), pars, nullptr, nullptr, &res);
        EXPECT_GE(status, 1);
        EXPECT_LE(status, 4);
        double f[2];
        rosenbrock(2, 2, x.data(), f, nullptr, nullptr);
        const double g0 = 2 * (f[0] * -20 * x[0] - f[1]), g1 = 2 * f[0] * 10;
        EXPECT_NEAR(g0, 0, 1e-6);
        if (x[1] == pars[1].bound[0])
            EXPECT_GE(g1, -1e-6);
        else
            EXPECT_NEAR(g1, 0, 1e-6);
    }
}
