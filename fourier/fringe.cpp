// The analysis window, the taper and the two fringe forms.
#include "fourier/fringe.h"

#include <cmath>

#include "fit/fitglobals.h"
#include "fit/fitmsg.h"
#include "fit/lmfit.h"
#include "fourier/ftbackground.h"
#include "fourier/ftdata.h"
#include "fourier/ftreader.h"
#include "fourier/widened.h"
#include "model/status.h"

namespace {

constexpr int PREFIT_NPAR = 4; // delta, bdratio, rough, constant

// q^2 - qc^2 in the precision Real.
template <typename Real> Real squaresapart(double q, double qc) {
    return Real(q) * q - Real(qc) * qc;
}

template <typename Real> double rootabove0(Real d) {
    return d > 0 ? static_cast<double>(std::sqrt(d)) : 0;
}

// sqrt(q^2 - qc^2), 0 where that is not positive; it never exceeds |q| or
// |qc|, so it is finite even where a square is not.
double correctedq(double q, double qc) {
    const double d = squaresapart<double>(q, qc);
    return std::isfinite(d) ? rootabove0(d) : rootabove0(squaresapart<long double>(q, qc));
}

// qcor of every point with the current q_critical.
void correctq() {
    for (int i = 0; i < ftset.npt; ++i)
        ftset.qcor[i] = correctedq(ftset.q[i], ftset.q_critical);
}

// fringe[j] = (I[j] - level[j]) qcor[j]^4 w(j) inside the window, 0 outside;
// level is the subtracted curve, or null for the flat level I[iend-1].
void buildfringe(const double* level) {
    for (int j = 0; j < ftset.npt; ++j) {
        if (j < ftset.istart || j >= ftset.iend) {
            ftset.fringe[j] = 0;
            continue;
        }
        const double sub = level ? level[j] : ftset.I[ftset.iend - 1];
        const double w = fttaper(j);
        ftset.fringe[j] = widened([&](auto real) {
            using Real = decltype(real);
            return (Real(ftset.I[j]) - sub) * std::pow(Real(ftset.qcor[j]), 4) * w;
        });
    }
}

int refusewindow(char* msg) {
    setmsg(msg, "--->Error, fewer than two points in the q window");
    return FT_REFUSED;
}

// The pre-fit's four constraint records: delta, bdratio and rough bounded on
// both sides, constant below only and fixed; delta fixed in Manual mode.
void prefitconstraints(LMparcon* pars) {
    struct limits {
        double lo, hi, step;
        int upper;
    };
    static const limits table[PREFIT_NPAR] = {
        {1e-7, 1e-3, 1e-8, 1}, {0, 0.1, 1e-4, 1}, {0.1, 50, 0.01, 1}, {0, 0, 0.001, 0}};
    for (int k = 0; k < PREFIT_NPAR; ++k) {
        pars[k] = LMparcon{};
        pars[k].bounded[0] = 1;
        pars[k].bounded[1] = table[k].upper;
        pars[k].bound[0] = table[k].lo;
        pars[k].bound[1] = table[k].hi;
        pars[k].step = table[k].step;
    }
    pars[0].fixed = ftset.qcmode == 1;
    pars[3].fixed = 1;
}

} // namespace

bool ftwindow() {
    correctq();
    bool inside = false;
    for (int i = 0; i < ftset.npt; ++i) {
        if (ftset.q[i] < ftset.q_min || ftset.qcor[i] <= 0) {
            ftset.istart = i + 1;
        } else if (ftset.q[i] < ftset.q_max) {
            ftset.iend = i;
            inside = true;
        }
    }
    ftset.nwin = ftset.iend - ftset.istart + 1;
    return inside && ftset.iend > ftset.istart;
}

double fttaper(int j) {
    return 0.5 - 0.5 * std::cos(2 * M_PI * (j - ftset.istart) / ftset.nwin);
}

int calcRQ4(char* msg) {
    setmsg(msg, "--->OK");
    if (!ftwindow()) return refusewindow(msg);
    buildfringe(nullptr);
    return FT_OK;
}

int calcfringe(char* msg) {
    if (!ftwindow()) return refusewindow(msg);
    LMparcon pars[PREFIT_NPAR];
    prefitconstraints(pars);
    NP = PREFIT_NPAR;
    nfitpt = ftset.npt;
    fitpar[0] = ftset.delta;
    fitpar[1] = ftset.bdratio;
    fitpar[2] = ftset.rough;
    fitpar[3] = ftset.I[ftset.iend - 1];
    LMresult result{};
    result.parerr = fiterr;
    // The background is computed once below, whatever the engine's status.
    LMconfig config;
    config.finalcall = 0;
    const int status = LMfit(RFresid, nfitpt, NP, fitpar, pars, &config, nullptr, &result);
    char text[FITMSG_SIZE];
    fitmsg(status, text);
    setmsg(msg, text);
    ftbackground(fitpar);
    if (ftset.qcmode == 0)
        ftset.q_critical = widened([](auto real) {
            using Real = decltype(real);
            return 4 * M_PI * std::sqrt(2 * Real(ftset.delta)) / ftset.lamda;
        });
    correctq();
    buildfringe(ftset.IRF);
    return FT_OK;
}
