/*
 * Tests the least-squares kernels one at a time against dense reference results from lmtest. They
 * cover the vector norm across the double range, pivoted QR, the regularised triangular solve, the
 * Levenberg-Marquardt parameter search and the covariance from the factor. Matrices are
 * column-major with an explicit leading dimension. Helpers rebuild R from qrdecomp's output, undo
 * the pivoting to get A = R P^T and form A^T b, so each result can be checked against normal
 * equations solved directly. The calccovar tests copy rdiag onto the diagonal of qrdecomp's output
 * before the call.
 */
#include "fit/lmkernels.h"

#include "tests/fit/lmtestmath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using lmtest::matrix;

namespace {

// Deterministic, well-mixed test matrix (column-major, leading dimension ld).
matrix testmatrix(int m, int n, int ld) {
    matrix A(static_cast<size_t>(ld) * n, 777.0); // rows beyond m must stay untouched
    for (int j = 0; j < n; j++)
        for (int i = 0; i < m; i++)
            A[j * ld + i] = std::sin(1.3 * i + 2.1 * j * j + 0.4) + 0.1 * j;
    return A;
}

// The factor R of qrdecomp as an explicit n x n column-major matrix.
matrix explicitR(const matrix& A, int ld, int n, const std::vector<double>& rdiag) {
    // The strict upper triangle comes from A and the diagonal from rdiag; the calccovar tests copy
    // rdiag over A's diagonal for the same reason.
    matrix R(static_cast<size_t>(n) * n, 0.0);
    for (int j = 0; j < n; j++) {
        for (int i = 0; i < j; i++)
            R[j * n + i] = A[j * ld + i];
        R[j * n + j] = rdiag[j];
    }
    return R;
}

// The square matrix A = R P^T whose pivoted QR factor is R: column ipvt[j] of A is
// column j of R.
matrix unpivoted(const matrix& R, const std::vector<int>& ipvt, int n) {
    matrix A(static_cast<size_t>(n) * n, 0.0);
    for (int j = 0; j < n; j++)
        for (int i = 0; i < n; i++)
            A[ipvt[j] * n + i] = R[j * n + i];
    return A;
}

// A^T b for column-major A with leading dimension m; y[j] is column j dotted with b.
std::vector<double> transposetimes(const matrix& A, const std::vector<double>& b, int m, int n) {
    std::vector<double> y(n, 0.0);
    for (int j = 0; j < n; j++)
        for (int i = 0; i < m; i++)
            y[j] += A[j * m + i] * b[i];
    return y;
}

} // namespace

// Squaring entries near 1e-170 underflows and squaring entries near 1e200 overflows, so these
// cases pass only if the norm scales. Mixed cases such as {1e200, 1, 1e-200} check that small
// entries are combined with a large one without loss.
TEST(vecnorm, staysaccurateacrossthewholerange) {
    const double r2 = std::sqrt(2.0);
    struct Case {
        std::vector<double> v;
        double want;
    } cases[] = {
        {{}, 0},
        {{0, 0, 0}, 0},
        {{3, -4}, 5},
        {{1e-170, -1e-170}, r2 * 1e-170},   // far below the square root of dwarf
        {{lmdwarf, lmdwarf}, r2 * lmdwarf}, // at the smallest normal
        {{1e200, 1e200}, r2 * 1e200},       // far above the square root of giant
        {{lmgiant / 2, lmgiant / 2}, lmgiant / 2 * r2},
        {{1e200, 1, 1e-200}, 1e200},
        {{1, 1e-160}, 1},
        {{3e-160, 4e-160, 12}, 12},
        {{3e-160, 4e-160}, 5e-160},
    };
    for (const Case& c : cases) {
        const double got = vecnorm(static_cast<int>(c.v.size()), c.v.data());
        EXPECT_TRUE(std::isfinite(got));
        // Zero is checked exactly, since the ratio below would divide by it.
        if (c.want == 0)
            EXPECT_EQ(got, 0);
        else
            EXPECT_NEAR(got / c.want, 1.0, 4e-16) << c.v.size() << " values, first " << c.v[0];
    }
}

// Q is never formed. Because Q is orthogonal, R^T R must equal the normal matrix of A with rows
// and columns permuted by ipvt, acnorm must hold the original column norms, and |rdiag| must not
// increase.
TEST(qrdecomp, factorisespivotedmatrix) {
    const int m = 6, n = 4, ld = 8;
    matrix A = testmatrix(m, n, ld);
    const matrix A0 = A;
    std::vector<int> ipvt(n);
    std::vector<double> rdiag(n), acnorm(n), wa(n);
    qrdecomp(m, n, A.data(), ld, 1, ipvt.data(), rdiag.data(), acnorm.data(), wa.data());

    // Copies the m x n block out of the padded layout to leading dimension m.
    matrix Acompact(static_cast<size_t>(m) * n);
    for (int j = 0; j < n; j++)
        for (int i = 0; i < m; i++)
            Acompact[j * m + i] = A0[j * ld + i];
    const matrix AtA = lmtest::normalmatrix(Acompact, m, n);
    const matrix RtR = lmtest::normalmatrix(explicitR(A, ld, n, rdiag), n, n);
    for (int j = 0; j < n; j++) {
        EXPECT_NEAR(acnorm[j], std::sqrt(AtA[j * n + j]), 1e-14);
        for (int i = 0; i < n; i++)
            EXPECT_NEAR(RtR[j * n + i], AtA[ipvt[j] * n + ipvt[i]], 1e-13) << i << "," << j;
    }
    for (int j = 1; j < n; j++)
        EXPECT_GE(std::fabs(rdiag[j - 1]), std::fabs(rdiag[j]));
    for (int j = 0; j < n; j++)
        for (int i = m; i < ld; i++)
            EXPECT_EQ(A[j * ld + i], 777.0);
}

// Column 2 is dependent, so the last diagonal is only rounding, under 1e-14 of the first.
TEST(qrdecomp, dependentcolumnleavesazerodiagonal) {
    const int m = 5, n = 3;
    matrix A = {1, 2, 0, 1, 3, 0, 1, 1, 2, 1, 1, 3, 1, 3, 4}; // column 2 = column 0 + column 1
    std::vector<int> ipvt(n);
    std::vector<double> rdiag(n), acnorm(n), wa(n);
    qrdecomp(m, n, A.data(), m, 1, ipvt.data(), rdiag.data(), acnorm.data(), wa.data());
    EXPECT_LT(std::fabs(rdiag[2]), 1e-14 * std::fabs(rdiag[0]));
}

TEST(qrdecomp, equalnormskeeptheearliercolumn) {
    // Columns 1 and 2 have the largest norm, equal: column 1 is taken first.
    const int m = 3, n = 3;
    // Columns e0, 2e1 and -2e2, with norms 1, 2 and 2.
    matrix A = {1, 0, 0, 0, 2, 0, 0, 0, -2};
    std::vector<int> ipvt(n);
    std::vector<double> rdiag(n), acnorm(n), wa(n);
    qrdecomp(m, n, A.data(), m, 1, ipvt.data(), rdiag.data(), acnorm.data(), wa.data());
    EXPECT_EQ(ipvt, (std::vector<int>{1, 2, 0}));
}

TEST(qrdecomp, recomputesnormslostbycancellation) {
    // Column 1 is column 0 plus a tiny independent part; column 2 is small but clearly
    // independent. After the first reflection column 2 must be picked before column 1,
    // which only an exactly recomputed norm of column 1 can tell.
    const int m = 4, n = 3;
    // Columns: all 1.1; 1.1 plus (0, 1e-10, -1e-10, 0); 1e-9 (1, -1, 1, -1), which is orthogonal
    // to the first. After one reflection the near-copy keeps about 1e-10 of a norm of 2.2. That
    // ratio squared is far below double epsilon, so a norm only downdated from 2.2 would be
    // rounding.
    matrix A = {1.1, 1.1, 1.1, 1.1, 1.1, 1.1 + 1e-10, 1.1 - 1e-10, 1.1, 1e-9, -1e-9, 1e-9, -1e-9};
    std::vector<int> ipvt(n);
    std::vector<double> rdiag(n), acnorm(n), wa(n);
    qrdecomp(m, n, A.data(), m, 1, ipvt.data(), rdiag.data(), acnorm.data(), wa.data());
    // Column 2 is orthogonal to (1,1,1,1), so its full norm 2e-9 becomes rdiag[1]. The
    // perturbation (0, 1e-10, -1e-10, 0) has projection -1e-10 on (1,-1,1,-1)/2, which leaves
    // sqrt(2e-20 - 1e-20) = 1e-10.
    EXPECT_EQ(ipvt[1], 2);
    EXPECT_EQ(ipvt[0] + ipvt[2], 1);
    EXPECT_NEAR(std::fabs(rdiag[1]), 2e-9, 1e-15);
    EXPECT_NEAR(std::fabs(rdiag[2]), 1e-10, 1e-15);
}

namespace {

struct SolveCase {
    matrix R; // 3 x 3 upper triangle, column-major
    std::vector<int> ipvt;
    // d scales the columns of A in unpivoted order; qtb is the right-hand side seen by R.
    std::vector<double> d, qtb;
};

} // namespace

// The second case has d = 0 and no pivoting, so x is just R^-1 qtb; the others mix pivoting with
// scaling.
TEST(qrsolve, solvesregularisedleastsquares) {
    const int n = 3;
    const SolveCase cases[] = {
        {{4, 0, 0, 1, 3, 0, 2, -1, 2}, {2, 0, 1}, {0.5, 0, 1.5}, {1, 2, 3}},
        {{4, 0, 0, 1, 3, 0, 2, -1, 2}, {0, 1, 2}, {0, 0, 0}, {1, -2, 3}},
        {{-2, 0, 0, 5, 1, 0, 1, 1, -3}, {1, 2, 0}, {2, 2, 2}, {0.5, 0, -1}},
    };
    for (const SolveCase& c : cases) {
        matrix R = c.R;
        std::vector<double> x(n), sdiag(n), wa(n);
        qrsolve(n, R.data(), n, c.ipvt.data(), c.d.data(), c.qtb.data(), x.data(), sdiag.data(),
                wa.data());

        // The reference x solves (A^T A + D^2) x = A^T qtb with A = R P^T.
        const matrix A = unpivoted(c.R, c.ipvt, n);
        matrix M = lmtest::normalmatrix(A, n, n);
        for (int j = 0; j < n; j++)
            M[j * n + j] += c.d[j] * c.d[j];
        const std::vector<double> want =
            lmtest::apply(lmtest::inverse(M, n), transposetimes(A, c.qtb, n, n), n);
        for (int j = 0; j < n; j++)
            EXPECT_NEAR(x[j], want[j], 1e-13) << j;

        // R's upper triangle is kept; sdiag and the strict lower triangle hold S with
        // S^T S = P^T (A^T A + D^2) P.
        matrix S(static_cast<size_t>(n) * n, 0.0);
        for (int j = 0; j < n; j++) {
            for (int i = 0; i <= j; i++)
                EXPECT_EQ(R[j * n + i], c.R[j * n + i]);
            S[j * n + j] = sdiag[j];
            // The strict lower triangle of R holds S transposed: row i, column j of R goes to row
            // j, column i of S.
            for (int i = j + 1; i < n; i++)
                S[i * n + j] = R[j * n + i];
        }
        const matrix StS = lmtest::normalmatrix(S, n, n);
        for (int j = 0; j < n; j++)
            for (int i = 0; i < n; i++)
                EXPECT_NEAR(StS[j * n + i], M[c.ipvt[j] * n + c.ipvt[i]], 1e-12);
    }
}

// R = [[2, 1], [0, 0]] is singular. The zero diagonal sets its component to 0, ignoring qtb[1] =
// 5, and the first component is 4 / 2 = 2. ipvt = {1, 0} then places them as x[0] = 0 and x[1] =
// 2.
TEST(qrsolve, singularsystemdropsthetrailingcomponents) {
    const int n = 2;
    matrix R = {2, 0, 1, 0};
    const std::vector<int> ipvt = {1, 0};
    const std::vector<double> d = {0, 0}, qtb = {4, 5};
    std::vector<double> x(n), sdiag(n), wa(n);
    qrsolve(n, R.data(), n, ipvt.data(), d.data(), qtb.data(), x.data(), sdiag.data(), wa.data());
    EXPECT_EQ(x[1], 2);
    EXPECT_EQ(x[0], 0);
}

namespace {

// The problem that LMparam sees: R, ipvt and qtb of the square matrix A = R P^T with
// right-hand side qtb; scale factors by parameter number through ifree.
struct ParamProblem {
    // Columns (3,0,0), (1,2,0) and (-1,0.5,1.5): upper triangular with a nonzero diagonal.
    matrix R = {3, 0, 0, 1, 2, 0, -1, 0.5, 1.5};
    std::vector<int> ipvt = {1, 2, 0};
    std::vector<int> ifree = {0, 2, 3};
    std::vector<double> diag = {2, 1e300, 0.5, 1}; // entry 1 is a fixed parameter's
    std::vector<double> qtb = {1, -2, 0.5};
    int n = 3;

    // Norm of D x, with D read by parameter number through ifree; the tests compare this with
    // delta.
    double scalednorm(const std::vector<double>& x) const {
        double s = 0;
        for (int j = 0; j < n; j++)
            s += diag[ifree[j]] * x[j] * diag[ifree[j]] * x[j];
        return std::sqrt(s);
    }
    // Solution of (A^T A + par D^2) x = A^T qtb.
    std::vector<double> regularised(double par) const {
        const matrix A = unpivoted(R, ipvt, n);
        matrix M = lmtest::normalmatrix(A, n, n);
        for (int j = 0; j < n; j++)
            M[j * n + j] += par * diag[ifree[j]] * diag[ifree[j]];
        return lmtest::apply(lmtest::inverse(M, n), transposetimes(A, qtb, n, n), n);
    }
};

} // namespace

// delta is 5% above the scaled norm of the Gauss-Newton step, so that step already fits. par goes
// from its starting 0.7 to 0, and x is the unregularised solution.
TEST(LMparam, givesgaussnewtonsteplinsidethetrustregion) {
    ParamProblem p;
    const std::vector<double> gn = p.regularised(0);
    std::vector<double> x(p.n), sdiag(p.n), wa1(p.n), wa2(p.n);
    double par = 0.7;
    matrix R = p.R;
    LMparam(p.n, R.data(), p.n, p.ipvt.data(), p.ifree.data(), p.diag.data(), p.qtb.data(),
            1.05 * p.scalednorm(gn), &par, x.data(), sdiag.data(), wa1.data(), wa2.data());
    EXPECT_EQ(par, 0);
    for (int j = 0; j < p.n; j++)
        EXPECT_NEAR(x[j], gn[j], 1e-13);
}

// For radii of a half, a tenth and a thousandth of the Gauss-Newton norm, par must be positive and
// ||D x|| within 10% of delta. x must also solve the system regularised with the par returned.
TEST(LMparam, meetsthetrustradiuswithinatenth) {
    ParamProblem p;
    const double gnorm = p.scalednorm(p.regularised(0));
    for (double frac : {0.5, 0.1, 1e-3}) {
        const double delta = frac * gnorm;
        std::vector<double> x(p.n), sdiag(p.n), wa1(p.n), wa2(p.n);
        double par = 0;
        matrix R = p.R;
        LMparam(p.n, R.data(), p.n, p.ipvt.data(), p.ifree.data(), p.diag.data(), p.qtb.data(),
                delta, &par, x.data(), sdiag.data(), wa1.data(), wa2.data());
        EXPECT_GT(par, 0);
        EXPECT_LE(std::fabs(p.scalednorm(x) - delta), 0.1 * delta) << frac;
        const std::vector<double> want = p.regularised(par);
        for (int j = 0; j < p.n; j++)
            EXPECT_NEAR(x[j], want[j], 1e-12 * p.scalednorm(want));
    }
}

// A zero on R's diagonal means there is no finite Gauss-Newton step, yet a positive par meeting
// delta must still be found.
TEST(LMparam, singularfactorstillmeetsthetrustradius) {
    ParamProblem p;
    p.R = {3, 0, 0, 1, 0, 0, -1, 0.5, 1.5}; // zero second diagonal entry
    const double delta = 0.05;
    std::vector<double> x(p.n), sdiag(p.n), wa1(p.n), wa2(p.n);
    double par = 0;
    matrix R = p.R;
    LMparam(p.n, R.data(), p.n, p.ipvt.data(), p.ifree.data(), p.diag.data(), p.qtb.data(), delta,
            &par, x.data(), sdiag.data(), wa1.data(), wa2.data());
    EXPECT_GT(par, 0);
    EXPECT_LE(std::fabs(p.scalednorm(x) - delta), 0.1 * delta);
}

// With rdiag on its diagonal, the upper triangle of A is R. calccovar must then leave (A^T A)^-1
// in the leading n x n block in parameter order, with its diagonal also in wa.
TEST(calccovar, invertsthenormalmatrix) {
    const int m = 6, n = 3;
    matrix A = testmatrix(m, n, m);
    const matrix want = lmtest::inverse(lmtest::normalmatrix(A, m, n), n);
    std::vector<int> ipvt(n);
    std::vector<double> rdiag(n), acnorm(n), wa(n);
    qrdecomp(m, n, A.data(), m, 1, ipvt.data(), rdiag.data(), acnorm.data(), wa.data());
    for (int j = 0; j < n; j++)
        A[j * m + j] = rdiag[j];
    calccovar(n, A.data(), m, ipvt.data(), 1e-14, wa.data());
    for (int j = 0; j < n; j++) {
        EXPECT_NEAR(wa[j], want[j * n + j], 1e-12 * std::fabs(want[j * n + j]));
        for (int i = 0; i < n; i++)
            EXPECT_NEAR(A[j * m + i], want[j * n + i], 1e-11 * std::fabs(want[j * n + j]));
    }
}

// Same dependent matrix as the qrdecomp test; its last diagonal is under 1e-14 of the first, well
// below the 1e-10 tolerance.
TEST(calccovar, cutstherankatthefirstsmalldiagonal) {
    const int m = 5, n = 3;
    matrix A = {1, 2, 0, 1, 3, 0, 1, 1, 2, 1, 1, 3, 1, 3, 4}; // column 2 = column 0 + column 1
    const matrix A0 = A;
    std::vector<int> ipvt(n);
    std::vector<double> rdiag(n), acnorm(n), wa(n);
    qrdecomp(m, n, A.data(), m, 1, ipvt.data(), rdiag.data(), acnorm.data(), wa.data());
    for (int j = 0; j < n; j++)
        A[j * m + j] = rdiag[j];
    calccovar(n, A.data(), m, ipvt.data(), 1e-10, wa.data());

    // The column pivoted last is cut; the others get the inverse of their own block.
    const int cut = ipvt[2], a = ipvt[0], b = ipvt[1];
    // Gathers the two kept columns of the original matrix, in pivot order, into an m x 2 matrix.
    matrix kept(static_cast<size_t>(m) * 2);
    for (int i = 0; i < m; i++) {
        kept[i] = A0[a * m + i];
        kept[m + i] = A0[b * m + i];
    }
    const matrix inv = lmtest::inverse(lmtest::normalmatrix(kept, m, 2), 2);
    const int idx[2] = {a, b};
    for (int j = 0; j < 2; j++)
        for (int i = 0; i < 2; i++)
            EXPECT_NEAR(A[idx[j] * m + idx[i]], inv[j * 2 + i], 1e-12);
    // The row and column of the cut parameter are exactly zero.
    for (int k = 0; k < n; k++) {
        EXPECT_EQ(A[cut * m + k], 0);
        EXPECT_EQ(A[k * m + cut], 0);
    }
    EXPECT_EQ(wa[cut], 0);
}

// R = [[0, 1], [0, 2]] has a zero first diagonal, so the rank is 0. wa starts at 9, so its zeros
// show it was written.
TEST(calccovar, zeroleadingdiagonalgivesazeromatrix) {
    const int n = 2;
    matrix R = {0, 0, 1, 2};
    const std::vector<int> ipvt = {0, 1};
    std::vector<double> wa(n, 9);
    calccovar(n, R.data(), n, ipvt.data(), 1e-14, wa.data());
    for (double v : R)
        EXPECT_EQ(v, 0);
    for (double v : wa)
        EXPECT_EQ(v, 0);
}
