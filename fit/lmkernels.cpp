// Dense kernels of the Levenberg-Marquardt engine: norm, pivoted QR, the regularised
// triangular solve, the Levenberg-Marquardt parameter and the covariance.
#include "fit/lmkernels.h"

#include <cmath>
#include <cstddef>

namespace {

// Column-major element access with 64-bit offsets: m * nfree may exceed an int.
inline double& el(double* a, int ld, int i, int j) {
    return a[static_cast<std::ptrdiff_t>(j) * ld + i];
}

// D * (D x / |D x|) in pivoted order, given the scaled step dx = D x: the right-hand
// side of both Newton corrections of the Levenberg-Marquardt parameter.
void unitdirection(int n, const int* ipvt, const int* ifree, const double* diag, const double* dx,
                   double dxnorm, double* out) {
    // Slot j takes the free parameter that pivot column j stands for. Its scale is looked up by
    // parameter number through ifree, because diag is indexed by parameter number while dx is in
    // free order.
    for (int j = 0; j < n; j++) {
        const int l = ipvt[j];
        out[j] = diag[ifree[l]] * (dx[l] / dxnorm);
    }
}

} // namespace

double vecnorm(int n, const double* v) {
    if (n <= 0) return 0;
    const double rdwarf = 10 * std::sqrt(1.5 * lmdwarf);
    const double rgiant = 0.1 * std::sqrt(lmgiant);
    // Dividing the overflow threshold by n lets up to n squares of mid-range components be summed
    // directly without overflowing s2.
    const double agiant = rgiant / n;
    double s1 = 0, s2 = 0, s3 = 0, x1max = 0, x3max = 0;
    for (int i = 0; i < n; i++) {
        const double a = std::fabs(v[i]);
        if (a > rdwarf && a < agiant) {
            s2 += a * a;
        } else if (a > rdwarf) {
            // Large and tiny components are kept as a sum of squares relative to a running
            // maximum, and a new maximum rescales the old sum. For large values 3 then 4: after 3,
            // s1 = 1 and x1max = 3; after 4, r = 0.75, s1 = 1.5625 and x1max = 4; the result is 4
            // * sqrt(1.5625) = 5.
            if (a > x1max) {
                const double r = x1max / a;
                s1 = 1 + s1 * r * r;
                x1max = a;
            } else {
                const double r = a / x1max;
                s1 += r * r;
            }
        } else if (a > x3max) {
            const double r = x3max / a;
            s3 = 1 + s3 * r * r;
            x3max = a;
        } else if (a != 0) {
            const double r = a / x3max;
            s3 += r * r;
        }
    }
    // Once large components exist, the tiny ones are dropped as negligible and the mid-range sum
    // is added in x1max's scale.
    if (s1 != 0) return x1max * std::sqrt(s1 + (s2 / x1max) / x1max);
    if (s2 != 0) {
        // Mid-range and tiny sums are combined in whichever order keeps the products inside the
        // double range.
        if (s2 >= x3max) return std::sqrt(s2 * (1 + (x3max / s2) * (x3max * s3)));
        return std::sqrt(x3max * ((s2 / x3max) + x3max * s3));
    }
    return x3max * std::sqrt(s3);
}

void qrdecomp(int m, int n, double* A, int ld, int pivot, int* ipvt, double* rdiag, double* acnorm,
              double* wa) {
    // acnorm keeps the original column norms in original order and is never swapped. rdiag holds
    // the norms still left below the current row, and wa holds the reference value for the
    // cancellation test.
    for (int j = 0; j < n; j++) {
        acnorm[j] = vecnorm(m, &el(A, ld, 0, j));
        rdiag[j] = acnorm[j];
        wa[j] = rdiag[j];
        if (pivot) ipvt[j] = j;
    }
    const int minmn = iminof(m, n);
    for (int j = 0; j < minmn; j++) {
        if (pivot) {
            int kmax = j;
            for (int k = j; k < n; k++)
                if (rdiag[k] > rdiag[kmax]) kmax = k;
            if (kmax != j) {
                for (int i = 0; i < m; i++) {
                    const double t = el(A, ld, i, j);
                    el(A, ld, i, j) = el(A, ld, i, kmax);
                    el(A, ld, i, kmax) = t;
                }
                // Only slot kmax needs the values from j, because slot j is overwritten with
                // -ajnorm at the end of this step.
                rdiag[kmax] = rdiag[j];
                wa[kmax] = wa[j];
                const int k = ipvt[j];
                ipvt[j] = ipvt[kmax];
                ipvt[kmax] = k;
            }
        }
        double ajnorm = vecnorm(m - j, &el(A, ld, j, j));
        if (ajnorm != 0) {
            // Taking the sign of the diagonal makes the +1 below add magnitudes. v[j] then lies in
            // [1, 2], so the division by v[j] that applies the reflection I - v v^T / v[j] is well
            // defined.
            if (el(A, ld, j, j) < 0) ajnorm = -ajnorm;
            for (int i = j; i < m; i++)
                el(A, ld, i, j) /= ajnorm;
            el(A, ld, j, j) += 1;
            const double* v = &el(A, ld, 0, j);
            for (int k = j + 1; k < n; k++) {
                double* ak = &el(A, ld, 0, k);
                double s = 0;
                for (int i = j; i < m; i++)
                    s += v[i] * ak[i];
                const double t = s / v[j];
                for (int i = j; i < m; i++)
                    ak[i] -= t * v[i];
                if (pivot && rdiag[k] != 0) {
                    const double r = el(A, ld, j, k) / rdiag[k];
                    // The part of column k now moved into row j is removed from its remaining
                    // norm. Values below 0 from rounding are clamped to 0.
                    rdiag[k] *= std::sqrt(maxof(0, 1 - r * r));
                    const double q = rdiag[k] / wa[k];
                    // The downdated norm has lost its digits to cancellation.
                    if (0.05 * q * q <= lmeps) {
                        // The norm is recomputed from the rows below j.
                        rdiag[k] = vecnorm(m - j - 1, &el(A, ld, j + 1, k));
                        wa[k] = rdiag[k];
                    }
                }
            }
        }
        // When the subcolumn is all zero, no reflection is applied and that diagonal of R is 0.
        rdiag[j] = -ajnorm;
    }
}

void qrsolve(int n, double* R, int ld, const int* ipvt, const double* d, const double* qtb,
             double* x, double* sdiag, double* wa) {
    // The transpose of R goes into the strict lower triangle as the working copy. R's diagonal is
    // saved in x and qtb in wa, so that the upper triangle stays intact for the caller.
    for (int j = 0; j < n; j++) {
        for (int i = j + 1; i < n; i++)
            el(R, ld, i, j) = el(R, ld, j, i);
        x[j] = el(R, ld, j, j);
        wa[j] = qtb[j];
    }
    // Eliminate the diagonal of D row by row with Givens rotations.
    for (int j = 0; j < n; j++) {
        const double dj = d[ipvt[j]];
        if (dj != 0) {
            for (int k = j; k < n; k++)
                sdiag[k] = 0;
            sdiag[j] = dj;
            double q = 0;
            for (int k = j; k < n; k++) {
                if (sdiag[k] == 0) continue;
                double c, s;
                const double rkk = el(R, ld, k, k);
                // Both branches divide the smaller magnitude by the larger, so the ratio is at
                // most 1 and the squares cannot overflow. Each gives c = 1/sqrt(1 + t^2). For rkk
                // = 3 and sdiag = 4: ct = 0.75, s = 0.8, c = 0.6, and the new diagonal is 0.6*3 +
                // 0.8*4 = 5.
                if (std::fabs(rkk) >= std::fabs(sdiag[k])) {
                    const double t = sdiag[k] / rkk;
                    c = 0.5 / std::sqrt(0.25 + 0.25 * t * t);
                    s = c * t;
                } else {
                    const double ct = rkk / sdiag[k];
                    s = 0.5 / std::sqrt(0.25 + 0.25 * ct * ct);
                    c = s * ct;
                }
                el(R, ld, k, k) = c * rkk + s * sdiag[k];
                const double w = wa[k];
                // The same rotation is applied to the right-hand side, with q holding the element
                // rotated out of the extra row.
                wa[k] = c * w + s * q;
                q = -s * w + c * q;
                for (int i = k + 1; i < n; i++) {
                    const double r = el(R, ld, i, k);
                    el(R, ld, i, k) = c * r + s * sdiag[i];
                    sdiag[i] = -s * r + c * sdiag[i];
                }
            }
        }
        // The new diagonal goes to sdiag, and R's own diagonal is put back from x.
        sdiag[j] = el(R, ld, j, j);
        el(R, ld, j, j) = x[j];
    }
    // From the first zero diagonal on, the components are set to 0 and only the leading block is
    // solved, which gives a least-squares solution.
    int nsing = n;
    for (int j = 0; j < n; j++) {
        if (sdiag[j] == 0 && nsing == n) nsing = j;
        if (nsing < n) wa[j] = 0;
    }
    for (int j = nsing - 1; j >= 0; j--) {
        double s = 0;
        for (int i = j + 1; i < nsing; i++)
            s += el(R, ld, i, j) * wa[i];
        wa[j] = (wa[j] - s) / sdiag[j];
    }
    // Solutions are in pivoted order and are scattered back to free order.
    for (int j = 0; j < n; j++)
        x[ipvt[j]] = wa[j];
}

void LMparam(int n, double* R, int ld, const int* ipvt, const int* ifree, const double* diag,
             const double* qtb, double delta, double* par, double* x, double* sdiag, double* wa1,
             double* wa2) {
    const double p1 = 0.1;
    const double p001 = 0.001;
    const int maxsteps = 10;

    // Gauss-Newton direction; a singular R gives a least-squares solution.
    int nsing = n;
    // The leading non-singular block is solved by back substitution, and the trailing components
    // are left at 0.
    for (int j = 0; j < n; j++) {
        wa1[j] = qtb[j];
        if (el(R, ld, j, j) == 0 && nsing == n) nsing = j;
        if (nsing < n) wa1[j] = 0;
    }
    for (int j = nsing - 1; j >= 0; j--) {
        wa1[j] /= el(R, ld, j, j);
        const double t = wa1[j];
        for (int i = 0; i < j; i++)
            wa1[i] -= el(R, ld, i, j) * t;
    }
    for (int j = 0; j < n; j++)
        x[ipvt[j]] = wa1[j];

    for (int j = 0; j < n; j++)
        wa2[j] = diag[ifree[j]] * x[j];
    double dxnorm = vecnorm(n, wa2);
    double fp = dxnorm - delta;
    // If the Gauss-Newton step is at most 1.1 times the trust radius, it is kept with par = 0. For
    // example, delta = 1 and dxnorm = 1.05 give fp = 0.05 <= 0.1.
    if (fp <= p1 * delta) {
        *par = 0;
        return;
    }

    // Lower bound of the parameter from the Newton step, when R is of full rank.
    double parl = 0;
    // With full rank, a Newton step from par = 0 on the function |D x(par)| - delta gives the
    // lower bound parl. Without full rank, parl stays 0.
    if (nsing == n) {
        unitdirection(n, ipvt, ifree, diag, wa2, dxnorm, wa1);
        for (int j = 0; j < n; j++) {
            double s = 0;
            for (int i = 0; i < j; i++)
                s += el(R, ld, i, j) * wa1[i];
            wa1[j] = (wa1[j] - s) / el(R, ld, j, j);
        }
        const double t = vecnorm(n, wa1);
        parl = ((fp / delta) / t) / t;
    }

    // This is the scaled gradient (R^T qtb)/D in pivoted order, and its norm divided by delta
    // bounds par from above.
    for (int j = 0; j < n; j++) {
        double s = 0;
        for (int i = 0; i <= j; i++)
            s += el(R, ld, i, j) * qtb[i];
        wa1[j] = s / diag[ifree[ipvt[j]]];
    }
    const double gnorm = vecnorm(n, wa1);
    double paru = gnorm / delta;
    // A zero gradient would make the bound 0, so it is replaced by a small positive value.
    if (paru == 0) paru = lmdwarf / minof(delta, p1);

    *par = maxof(*par, parl);
    *par = minof(*par, paru);
    // The start value is clamped into [parl, paru]. If that leaves 0, the ratio of gradient norm
    // to step norm is used instead.
    if (*par == 0) *par = gnorm / dxnorm;

    for (int iter = 1;; iter++) {
        if (*par == 0) *par = maxof(lmdwarf, p001 * paru);
        const double sp = std::sqrt(*par);
        for (int j = 0; j < n; j++)
            wa1[j] = sp * diag[ifree[j]];
        // Each pass solves the damped system with D scaled by sqrt(par). The rotated triangle that
        // qrsolve leaves in R's lower part and sdiag is reused by the correction below.
        qrsolve(n, R, ld, ipvt, wa1, qtb, x, sdiag, wa2);
        for (int j = 0; j < n; j++)
            wa2[j] = diag[ifree[j]] * x[j];
        dxnorm = vecnorm(n, wa2);
        const double fpold = fp;
        fp = dxnorm - delta;
        // The loop stops when the step length is within 10% of delta, when fp has turned negative
        // and stopped rising while parl is still 0, or after 10 passes.
        if (std::fabs(fp) <= p1 * delta || (parl == 0 && fp <= fpold && fpold < 0) ||
            iter == maxsteps)
            return;

        // Newton correction, through the triangle that qrsolve left below the diagonal.
        unitdirection(n, ipvt, ifree, diag, wa2, dxnorm, wa1);
        for (int j = 0; j < n; j++) {
            wa1[j] /= sdiag[j];
            const double t = wa1[j];
            for (int i = j + 1; i < n; i++)
                wa1[i] -= el(R, ld, i, j) * t;
        }
        const double t = vecnorm(n, wa1);
        const double parc = ((fp / delta) / t) / t;
        // The sign of fp narrows the bracket [parl, paru] around the root before the Newton update
        // is applied.
        if (fp > 0) parl = maxof(parl, *par);
        if (fp < 0) paru = minof(paru, *par);
        *par = maxof(parl, *par + parc);
    }
}

void calccovar(int n, double* R, int ld, const int* ipvt, double tol, double* wa) {
    if (n <= 0) return;
    // A diagonal counts as zero relative to |R(0,0)|, the largest one under column pivoting. A
    // zero R(0,0) breaks at k = 0 and leaves l = -1, which gives an all-zero covariance.
    const double tolr = tol * std::fabs(el(R, ld, 0, 0));
    int l = -1;
    // Invert R's leading block of full rank in place.
    for (int k = 0; k < n; k++) {
        if (std::fabs(el(R, ld, k, k)) <= tolr) break;
        // Column k of inv(R) is built in place from the already inverted columns 0 .. k-1.
        el(R, ld, k, k) = 1 / el(R, ld, k, k);
        for (int j = 0; j < k; j++) {
            const double t = el(R, ld, k, k) * el(R, ld, j, k);
            el(R, ld, j, k) = 0;
            for (int i = 0; i <= j; i++)
                el(R, ld, i, k) -= t * el(R, ld, i, j);
        }
        l = k;
    }
    // Form inv(R) * inv(R)^T in the upper triangle.
    for (int k = 0; k <= l; k++) {
        for (int j = 0; j < k; j++) {
            const double t = el(R, ld, j, k);
            for (int i = 0; i <= j; i++)
                el(R, ld, i, j) += t * el(R, ld, i, k);
        }
        const double t = el(R, ld, k, k);
        for (int i = 0; i <= k; i++)
            el(R, ld, i, k) *= t;
    }
    // Undo the pivoting into the lower triangle.
    for (int j = 0; j < n; j++) {
        const int jj = ipvt[j];
        const bool sing = j > l;
        for (int i = 0; i <= j; i++) {
            if (sing) el(R, ld, i, j) = 0;
            const int ii = ipvt[i];
            if (ii > jj) el(R, ld, ii, jj) = el(R, ld, i, j);
            if (ii < jj) el(R, ld, jj, ii) = el(R, ld, i, j);
        }
        // The diagonal is kept in wa because (jj, jj) may still be an unread source for a later
        // column j.
        wa[jj] = el(R, ld, j, j);
    }
    // The lower triangle is mirrored upward and the diagonal is set, which leaves a full symmetric
    // matrix.
    for (int j = 0; j < n; j++) {
        for (int i = 0; i < j; i++)
            el(R, ld, i, j) = el(R, ld, j, i);
        el(R, ld, j, j) = wa[j];
    }
}
