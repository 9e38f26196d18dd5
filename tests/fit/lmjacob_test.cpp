/*
 * Tests LMjacob, which fills the Jacobian columns of the free parameters, on a model with four
 * residuals and three parameters. The callback records every point it is asked for and which
 * derivative slots were requested, and it can fail on a chosen call. JacobRun fixes parameter 1,
 * computes fvec itself and hands LMjacob the per-parameter settings of a Controls. The tests then
 * compare the recorded points, nfev and the columns of J with differences formed here in the same
 * order, so equality is exact. The last tests capture stdout to check the derivative comparison
 * report.
 */
#include "fit/lmkernels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// M residuals and N parameters in all; LMjacob sees only the two free ones, so J holds M x 2
// entries.
const int M = 4, N = 3;

// Records every call; fails with its code at call number failat (1-based).
struct Recorder {
    // Parameter vector of each call in order; calls[0] is LMjacob's first callback, because
    // JacobRun computes fvec at x itself.
    std::vector<std::vector<double>> calls;
    std::vector<std::vector<bool>> slots; // which dvec entries were set, per call
    // The count is at least 1 after the push, so 0 matches no call and by default nothing fails.
    int failat = 0;
    int failcode = -1;
    // -1 matches no row, so the analytic derivatives are exact unless a test picks a row.
    int wrongrow = -1; // analytic derivative of x0 doubled in this row
};

// Linear in x0, so a forward difference in x0 equals its derivative exp(-0.5 i) up to rounding,
// whatever the step.
double model(int i, const double* x) {
    return x[0] * std::exp(-0.5 * i) + x[1] * x[1] * i + std::sin(x[2]) * (i + 1) - 0.3 * i;
}

// Fills all m residuals, then writes an analytic column only into the dvec slots that are
// non-null, so a test can see which parameters were requested. It returns failcode on call number
// failat and 0 otherwise.
int recorded(int m, int n, const double* x, double* fvec, double** dvec, void* priv) {
    auto& r = *static_cast<Recorder*>(priv);
    r.calls.emplace_back(x, x + n);
    std::vector<bool> set(n, false);
    for (int i = 0; i < m; i++)
        fvec[i] = model(i, x);
    if (dvec)
        for (int j = 0; j < n; j++) {
            set[j] = dvec[j] != nullptr;
            if (!dvec[j]) continue;
            for (int i = 0; i < m; i++) {
                // Partial derivatives of model with respect to x0, x1 and x2, selected by j.
                const double d[3] = {std::exp(-0.5 * i), 2 * x[1] * i, std::cos(x[2]) * (i + 1)};
                // Doubling one row of the x0 column gives the debug comparison a disagreement to
                // report.
                dvec[j][i] = d[j] * (j == 0 && i == r.wrongrow ? 2 : 1);
            }
        }
    r.slots.push_back(set);
    return static_cast<int>(r.calls.size()) == r.failat ? r.failcode : 0;
}

// Per-parameter controls of one Jacobian call, all off by default.
struct Controls {
    std::vector<double> step = std::vector<double>(N, 0.0);
    std::vector<double> stepfrac = std::vector<double>(N, 0.0);
    std::vector<int> side = std::vector<int>(N, 0);
    std::vector<int> dbg = std::vector<int>(N, 0);
    std::vector<double> dbgrel = std::vector<double>(N, 0.0);
    std::vector<double> dbgabs = std::vector<double>(N, 0.0);
    // Indexed by free parameter, not by parameter number: entry 1 belongs to parameter 2.
    std::vector<int> hiflag = {0, 0};
    std::vector<double> hival = {0, 0};
    // Its square root, about 1.49e-8, is the default relative step.
    double epsjac = 2.220446e-16;
};

// Free parameters 0 and 2; parameter 1 is fixed.
const int ifree[2] = {0, 2};

struct JacobRun {
    std::vector<double> x = {0.8, 1.5, 0.6};
    std::vector<double> fvec = std::vector<double>(M);
    // Prefilled with 99 so an entry LMjacob never writes cannot pass as a derivative.
    std::vector<double> J = std::vector<double>(M * 2, 99.0);
    std::vector<double> wa = std::vector<double>(M);
    Recorder rec;
    int nfev = 0;
    int status = 0;

    // fvec must hold f(x) before the call, because both LMjacob and forward() difference against
    // it.
    void run(const Controls& c) {
        for (int i = 0; i < M; i++)
            fvec[i] = model(i, x.data());
        status = LMjacob(recorded, M, 2, ifree, N, x.data(), fvec.data(), J.data(), M, c.epsjac,
                         wa.data(), &rec, &nfev, c.step.data(), c.stepfrac.data(), c.side.data(),
                         c.hiflag.data(), c.hival.data(), c.dbg.data(), c.dbgrel.data(),
                         c.dbgabs.data());
    }
    // (f(x + h e_p) - f(x)) / h, as the Jacobian column must be.
    std::vector<double> forward(int p, double h) const {
        std::vector<double> xs = x, col(M);
        xs[p] += h;
        for (int i = 0; i < M; i++)
            col[i] = (model(i, xs.data()) - fvec[i]) / h;
        return col;
    }
    // (f(x + h e_p) - f(x - h e_p)) / 2h, with both sides evaluated afresh.
    std::vector<double> central(int p, double h) const {
        std::vector<double> xp = x, xm = x, col(M);
        xp[p] += h;
        xm[p] -= h;
        for (int i = 0; i < M; i++)
            col[i] = (model(i, xp.data()) - model(i, xm.data())) / (2 * h);
        return col;
    }
    // Column j of J in free-parameter order, leading dimension M.
    std::vector<double> column(int j) const { return {J.begin() + j * M, J.begin() + j * M + M}; }
};

} // namespace

// The first call differences parameter 0, so calls[1] is the step of parameter 2 under test, and
// calls[2] is its minus side when central.
TEST(LMjacob, differencestepfollowsthecontrols) {
    const double h0 = std::sqrt(2.220446e-16);
    // Worked cases: stepfrac 0.01 at t = -0.6 gives 0.006, so the step uses |t| and stepfrac
    // overrides step. With hiflag set, 0.6 + 0.01 passing the bound 0.605, or t lying on it, flips
    // the step to -0.01. A bound at 0.62 leaves room and keeps +0.01.
    struct Case {
        const char* what;
        void (*set)(Controls&);
        double t;     // value of parameter 2
        double h;     // expected signed step of parameter 2
        bool central; // central difference expected
    } cases[] = {
        {"record step", [](Controls& c) { c.step[2] = 0.01; }, 0.6, 0.01, false},
        {"relative default", [](Controls&) {}, 0.6, h0 * 0.6, false},
        {"zero value", [](Controls&) {}, 0, h0, false},
        {"stepfrac wins", [](Controls& c) { c.step[2] = 0.5, c.stepfrac[2] = 0.01; }, -0.6, 0.006,
         false},
        {"epsjac", [](Controls& c) { c.epsjac = 1e-6; }, 0.6, 1e-3 * 0.6, false},
        {"within a step below the upper bound",
         [](Controls& c) { c.step[2] = 0.01, c.hiflag[1] = 1, c.hival[1] = 0.605; }, 0.6, -0.01,
         false},
        {"on the upper bound",
         [](Controls& c) { c.step[2] = 0.01, c.hiflag[1] = 1, c.hival[1] = 0.6; }, 0.6, -0.01,
         false},
        {"more than a step below it",
         [](Controls& c) { c.step[2] = 0.01, c.hiflag[1] = 1, c.hival[1] = 0.62; }, 0.6, 0.01,
         false},
        {"inactive upper bound", [](Controls& c) { c.step[2] = 0.01, c.hival[1] = 0.6; }, 0.6, 0.01,
         false},
        {"backward side", [](Controls& c) { c.step[2] = 0.01, c.side[2] = -1; }, 0.6, -0.01, false},
        {"forward side ignores the bound",
         [](Controls& c) { c.step[2] = 0.01, c.side[2] = 1, c.hiflag[1] = 1, c.hival[1] = 0.6; },
         0.6, 0.01, false},
        {"central", [](Controls& c) { c.step[2] = 0.01, c.side[2] = 2; }, 0.6, 0.01, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Controls ctl;
        c.set(ctl);
        JacobRun r;
        r.x[2] = c.t;
        r.run(ctl);
        ASSERT_EQ(r.status, 0);
        // A central difference costs one extra evaluation for parameter 2; parameter 0 takes one
        // either way.
        const int calls = c.central ? 3 : 2;
        ASSERT_EQ(r.nfev, calls);
        ASSERT_EQ(static_cast<int>(r.rec.calls.size()), calls);
        // Compared exactly, so LMjacob must form x + h and the quotient exactly as forward() and
        // central() do.
        EXPECT_EQ(r.rec.calls[1][2], c.t + c.h);
        if (c.central) {
            EXPECT_EQ(r.rec.calls[2][2], c.t - c.h);
        }
        EXPECT_EQ(r.column(1), c.central ? r.central(2, c.h) : r.forward(2, c.h));
        EXPECT_EQ(r.x, (std::vector<double>{0.8, 1.5, c.t}));
        for (const auto& call : r.rec.calls)
            EXPECT_EQ(call[1], 1.5); // the fixed one stays
    }
}

// side 3 makes parameter 0 analytic. One call requests only slot 0, and the slots span all N
// parameters by number. Parameter 2 is then differenced with no slot requested.
TEST(LMjacob, analyticcolumnscomefromonecallwithslots) {
    Controls ctl;
    ctl.side[0] = 3;
    ctl.step[2] = 0.01;
    JacobRun r;
    r.run(ctl);
    ASSERT_EQ(r.status, 0);
    ASSERT_EQ(r.nfev, 2);
    EXPECT_EQ(r.rec.slots[0], (std::vector<bool>{true, false, false}));
    EXPECT_EQ(r.rec.slots[1], (std::vector<bool>{false, false, false}));
    for (int i = 0; i < M; i++)
        EXPECT_EQ(r.J[i], std::exp(-0.5 * i));
    EXPECT_EQ(r.column(1), r.forward(2, 0.01));
}

// Fails on the analytic call, on parameter 0's difference, on parameter 2's first central point,
// and on parameter 2 after an analytic call. Each time the code passes through, nfev stops at the
// failing call and x is restored.
TEST(LMjacob, negativeresultisreturnedandxrestored) {
    struct Case {
        bool analytic;
        int failat;
    } cases[] = {{true, 1}, {false, 1}, {false, 2}, {true, 2}};
    for (const Case& c : cases) {
        Controls ctl;
        ctl.side[0] = c.analytic ? 3 : 0;
        // Central differencing for parameter 2 gives every case calls after the failing one that
        // must be skipped.
        ctl.side[2] = 2;
        JacobRun r;
        r.rec.failat = c.failat;
        r.rec.failcode = -7;
        r.run(ctl);
        EXPECT_EQ(r.status, -7);
        EXPECT_EQ(r.nfev, c.failat);
        EXPECT_EQ(r.x, (std::vector<double>{0.8, 1.5, 0.6}));
    }
}

namespace {

// Parameter 0 gets both its analytic column and a 0.5-step difference, and row wrongrow of the
// analytic column is doubled. Returns what LMjacob printed.
std::string capturedcomparison(Controls ctl, int wrongrow) {
    JacobRun r;
    r.rec.wrongrow = wrongrow;
    ctl.step[0] = 0.5;
    ctl.step[2] = 0.01;
    // dbg alone makes LMjacob request the analytic column and still difference parameter 0, hence
    // three calls.
    ctl.dbg[0] = 1;
    testing::internal::CaptureStdout();
    r.run(ctl);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.nfev, 3); // the analytic call, then one difference per parameter
    EXPECT_EQ(r.column(0), r.forward(0, 0.5)); // the numeric column wins
    return out;
}

// Printed before the rows of parameter 0.
const char* const header = "FJAC DEBUG BEGIN\n"
                           "#        IPNT       FUNC    DERIV_U    DERIV_N   DIFF_ABS   DIFF_REL\n"
                           "FJAC PARM 0\n";

} // namespace

// Row 0: f = 0.8 + sin 0.6 ≈ 1.365, both derivatives exp(0) = 1. Row 3: f = 0.8 e^-1.5 + 2.25·3 +
// 4 sin 0.6 - 0.9 ≈ 8.287, both derivatives e^-1.5 ≈ 0.2231.
TEST(LMjacob, derivativecomparisonprintsbothderivatives) {
    // x0 enters linearly, so the forward difference equals the analytic derivative up to
    // rounding; with both tolerances 0 every residual is listed.
    const std::string out = capturedcomparison(Controls(), -1);
    ASSERT_EQ(out.rfind(header, 0), 0u) << out;
    EXPECT_NE(out.find("\n            0      1.365          1          1"), std::string::npos)
        << out;
    EXPECT_NE(out.find("\n            3      8.287     0.2231     0.2231"), std::string::npos)
        << out;
    EXPECT_EQ(out.substr(out.size() - 15), "FJAC DEBUG END\n");
    // Three header lines, one line per residual, and the end line.
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 3 + M + 1);
}

// In row 2 the analytic value is 2e^-1 ≈ 0.7358 against a numeric 0.3679, an absolute gap of
// 0.3679 and a relative one of 0.3679 / 0.7358 = 0.5. f there is 0.8e^-1 + 4.5 + 3 sin 0.6 - 0.6 ≈
// 5.888. The other rows agree within 1e-6 and are not printed.
TEST(LMjacob, derivativecomparisonlistsonlydisagreements) {
    Controls ctl;
    ctl.dbgabs[0] = 1e-6;
    ctl.dbgrel[0] = 1e-6;
    const std::string out = capturedcomparison(ctl, 2);
    EXPECT_EQ(out, std::string(header) +
                       "            2      5.888     0.7358     0.3679     0.3679        0.5\n"
                       "FJAC DEBUG END\n");
}
