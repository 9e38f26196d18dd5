// Numerical kernels of the Levenberg-Marquardt engine.
//
// Matrices are stored column by column with leading dimension ld: element (row i,
// column j) of A is A[j*ld + i]. "n" below is the order of the problem the kernel
// sees; for LMfit that is the number of free parameters.
#pragma once

#include "fit/lmfit.h"

// Decimal constants used as written: the engine's fixed machine precision, the
// smallest normal and the largest finite double.
constexpr double lmeps = 2.220446e-16;
constexpr double lmdwarf = 2.2250739e-308;
constexpr double lmgiant = 1.7976931e308;

inline double maxof(double a, double b) {
    return a >= b ? a : b;
}
inline double minof(double a, double b) {
    return a > b ? b : a;
}
inline int iminof(int a, int b) {
    return b < a ? b : a;
}

// Euclidean norm of v[0..n-1] without overflow or destructive underflow; 0 for n <= 0.
double vecnorm(int n, const double* v);

// Finite-difference (or analytic) Jacobian of the free parameters.
//   ifree[nfree]       parameter numbers of the free parameters
//   x[n]               full parameter vector; shifted during the call, restored
//   fvec[m]            residuals at x
//   J                  out: m x nfree Jacobian, leading dimension ld
//   wa[m]              work space
//   nfev               call counter to increment, or nullptr
//   step, stepfrac, side, dbg, dbgrel, dbgabs   per parameter number (n); each may be
//                      nullptr (no step, no relative step, automatic side, no comparison)
//   hiflag, hival      upper-bound flag and value per free position; may be nullptr
// A parameter with dbg 1 gets both derivatives and their comparison is printed on
// standard output. Returns 0, the first negative value of resid, or -20 when the
// derivative slots cannot be allocated.
int LMjacob(LMresidfunc resid, int m, int nfree, const int* ifree, int n, double* x,
            const double* fvec, double* J, int ld, double epsjac, double* wa, void* priv, int* nfev,
            const double* step, const double* stepfrac, const int* side, const int* hiflag,
            const double* hival, const int* dbg, const double* dbgrel, const double* dbgabs,
            const LMworkers* workers = nullptr);

// Householder QR factorisation of A (m x n), in place, with column pivoting when
// pivot != 0. Out: ipvt[n] the permutation (when pivoting), rdiag[n] the diagonal of R,
// acnorm[n] the column norms of A on entry. wa[n] is work space. The strict upper
// triangle of A then holds R, the columns at and below the diagonal the reflections.
void qrdecomp(int m, int n, double* A, int ld, int pivot, int* ipvt, double* rdiag, double* acnorm,
              double* wa);

// Least-squares solution z of R z = qtb together with D z = 0, D = diag(d) in free
// order permuted by ipvt. R's upper triangle is kept; its strict lower triangle and
// sdiag[n] receive the triangular factor of the combined system. x[n] out; wa[n] work.
void qrsolve(int n, double* R, int ld, const int* ipvt, const double* d, const double* qtb,
             double* x, double* sdiag, double* wa);

// Levenberg-Marquardt parameter for trust radius delta (Moré's method). diag holds the
// scale factors by parameter number, read through ifree. *par: start value in, result
// out. x[n] out: the negative of the step. sdiag, wa1, wa2: n doubles of work space.
void LMparam(int n, double* R, int ld, const int* ipvt, const int* ifree, const double* diag,
             const double* qtb, double delta, double* par, double* x, double* sdiag, double* wa1,
             double* wa2);

// Turns R (n x n, upper triangle, from qrdecomp with ipvt) into the covariance
// (R^T R)^-1 of the parameters in free order, in place, cutting the rank at the first
// diagonal entry <= tol*|R(0,0)|; rows and columns beyond the rank are 0.
// wa[n] out: the diagonal.
void calccovar(int n, double* R, int ld, const int* ipvt, double tol, double* wa);
