// Bounded Levenberg-Marquardt least-squares engine.
//
// LMfit minimises chi^2 = sum fvec[i]^2 over the free entries of x, where fvec is
// computed by a residual function of the caller. Parameters may be fixed, bounded
// below and/or above, and are pegged at a bound when the descent points outward.
// The engine keeps no state between calls and touches no global.
#pragma once

#include <functional>

// Residual function.
//   m      number of residuals
//   n      number of parameters, fixed ones included
//   x      the n parameter values to evaluate
//   fvec   receives the m residuals
//   dvec   nullptr, or n pointers; a non-null entry j points to m doubles that
//          receive the analytic derivatives d fvec[i] / d x[j]
//   priv   the caller's pointer, passed through unchanged
// Returns >= 0 to let the fit go on; a negative value stops it.
using LMresidfunc = int (*)(int m, int n, const double* x, double* fvec, double** dvec, void* priv);

// Workers for the Jacobian's columns, which are independent residual calls.
// Only a caller whose residual function may run on several threads at once
// hands them over (LMconfig::workers); the Jacobian is the same bit for bit.
struct LMworkers {
    int nworkers = 1;            // workers 0 .. nworkers-1
    void* const* priv = nullptr; // priv[w]: the residual function's pointer on worker w
    // Runs task(t, w) for t = 0 .. ntasks-1, each on some worker w, and
    // returns when all are done.
    std::function<void(int ntasks, const std::function<void(int t, int w)>& task)> run;
};

// Configuration. A field replaces the engine's default only when it passes the
// rule noted beside it; the initialisers are those defaults.
struct LMconfig {
    double ftol = 1e-10;          // > 0: relative reduction of chi^2 (statuses 1, 3)
    double xtol = 1e-10;          // > 0: relative change of the scaled parameters (2, 3)
    double gtol = 1e-10;          // > 0: cosine between fvec and the Jacobian columns (4)
    double epsjac = 2.220446e-16; // > 0: relative precision of the residual function
    double stepbound = 100;       // > 0: factor of the initial trust radius
    double covtol = 1e-14;        // > 0: rank tolerance of the covariance matrix
    int maxiter = 200;            // > 0: iteration limit (status 5)
    int maxnfev = 0;              // always: limit of residual calls, 0 = none (status 5)
    int finalcall = 1;            // >= 0: > 0 calls the residual function once more at the end
    int userscale = 0;            // != 0: taken, but treated as 0 (scale from column norms)
    int finitecheck = 0;          // > 0: refuse a Jacobian holding inf or NaN (status -16)
    const LMworkers* workers = nullptr; // not null: the Jacobian's columns on these workers
};

// Constraints and derivative controls of one parameter; zero means "off".
struct LMparcon {
    int fixed;        // != 0: keeps its start value, not fitted
    int bounded[2];   // [0] != 0: lower bound active; [1] != 0: upper bound active
    double bound[2];  // lower and upper bound values
    double step;      // absolute difference step, used when > 0
    double stepfrac;  // relative difference step, used when > 0; wins over step
    int diffside;     // 0 automatic one-sided, 1 forward, -1 backward, 2 central, 3 analytic
    int dbgderiv;     // 1: compare analytic and numeric derivative on standard output
    double dbgreltol; // relative tolerance of that comparison
    double dbgabstol; // absolute tolerance of that comparison
};

// Result of a call. The three arrays belong to the caller; each may be nullptr.
struct LMresult {
    double chi2;      // square of the larger of the last accepted and the last trial norm
    double chi2start; // chi^2 at the start values
    int niter;        // 1 at the start, +1 per accepted step
    int nfev;         // residual calls, Jacobian and final call included
    int status;       // the status the call returns
    int npar;         // n
    int nfree;        // parameters that are not fixed
    int npegged;      // parameters, fixed ones included, exactly on an active bound
    int npts;         // m
    double* resid;    // m doubles: the final residuals
    double* parerr;   // n doubles: 1-sigma errors, 0 for fixed and non-positive variance
    double* covmat;   // n*n doubles, row by row; rows and columns of fixed parameters 0
    char version[20]; // "1.2"
};

// Fits x (n values: start in, result out; fixed entries unchanged).
// pars (n records), config and result may each be nullptr.
// Returns 1..4 on success, 5..8 for warnings, 0 when the residual function failed at
// the start or inside a Jacobian (or the Jacobian's storage could not be had), the
// residual function's negative value when it failed at a trial point, and -16..-24
// for errors of the call (see fitmsg for the texts).
int LMfit(LMresidfunc resid, int m, int n, double* x, const LMparcon* pars, const LMconfig* config,
          void* priv, LMresult* result);
