// The thickness transforms: one direct sum per bin.
#include "fourier/transforms.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <type_traits>

#include "fourier/ftdata.h"
#include "fourier/widened.h"
#include "model/status.h"

namespace {

// One term's factors that do not depend on the thickness.
struct window {
    int n = 0;               // points; 0 when the window has no width
    double fringe[MAX_DATA]; // a term is fringe times width
    double width[MAX_DATA];  // the point's share of the q' axis
    double p[MAX_DATA];      // q'
};

void takewindow(const FTdata& ft, window& w) {
    const int n = ft.nwin;
    const int j0 = ft.istart;
    w.n = n >= 2 && j0 >= 0 && j0 + n <= std::min(ft.npt, MAX_DATA) ? n : 0;
    for (int k = 0; k < w.n; ++k) {
        const int j = j0 + k;
        const double width =
            k == w.n - 1 ? ft.qcor[j] - ft.qcor[j - 1] : ft.qcor[j + 1] - ft.qcor[j];
        w.p[k] = ft.qcor[j];
        w.fringe[k] = ft.fringe[j];
        w.width[k] = width;
    }
}

int bins(const FTdata& ft) {
    return std::clamp(static_cast<int>(ft.Bin_No), 0, MAX_DATA);
}

double thickness(const FTdata& ft, int b) {
    return ft.dfirst + b * ft.dstep;
}

// exp(-u^2/2) (1 - u^2); where u^2 leaves the range the factor exp(-u^2/2)
// has long since reached 0.
template <typename Real> Real hat(Real u) {
    const Real u2 = u * u;
    return std::isinf(u2) ? 0 : std::exp(-u2 / 2) * (1 - u2);
}

// The hat's width (s + 1) d_max / 5 at scale s in the precision Real; in long
// double a width that underflows to 0 in double is kept.
template <typename Real> Real hatwidth(int s, double dmax) {
    return (s + 1) * (static_cast<Real>(dmax) / 5);
}

// f_k in the precision Real: multiplied in that precision, since in double
// the product may leave the range where the amplitude does not.
template <typename Real> Real term(const window& w, int k) {
    return static_cast<Real>(w.fringe[k]) * w.width[k];
}

// |sum_k weight_k f_k exp(-i p_k d)| in the precision Real; weight(k, Real())
// gives term k's weight in that precision.
template <typename Real, typename Weight>
Real amplitudeof(const window& w, double d, Weight weight) {
    std::complex<Real> s = 0;
    for (int k = 0; k < w.n; ++k)
        s += weight(k, Real()) * term<Real>(w, k) *
             std::polar(static_cast<Real>(1), -static_cast<Real>(w.p[k]) * d);
    return std::abs(s);
}

// scale times the amplitude; in long double where a phase, a term or the
// sum leaves the double range.
template <typename Weight>
double amplitude(const window& w, double d, double scale, Weight weight) {
    return widened([&](auto real) { return scale * amplitudeof<decltype(real)>(w, d, weight); });
}

window win;

} // namespace

double mexhat(double u) {
    return hat(u);
}

int DFTcalc(char* msg) {
    takewindow(ftset, win);
    const int last = win.n - 1;
    for (int b = 0; b < bins(ftset); ++b) {
        const double d = thickness(ftset, b);
        ftset.dgrid[b] = d;
        ftset.ftamp[b] = amplitude(win, d, 1, [last](int k, auto real) {
            return decltype(real)(k == 0 || k == last ? 0.5 : 1.0);
        });
    }
    setmsg(msg, "DFTcalc--->OK");
    return 0;
}

int WAVcalc(char* msg) {
    takewindow(ftset, win);
    for (int s = 1; s <= FT_NSCALE; ++s) {
        const double c = hatwidth<double>(s, ftset.d_max);
        const long double widec = hatwidth<long double>(s, ftset.d_max);
        for (int b = 0; b < bins(ftset); ++b) {
            const double d = thickness(ftset, b);
            ftset.dgrid[b] = d;
            ftset.wavamp[s - 1][b] = amplitude(win, d, 100, [d, c, widec](int k, auto real) {
                using Real = decltype(real);
                const Real width = std::is_same_v<Real, double> ? c : widec;
                return Real(0.5) * hat((win.p[k] - Real(d)) / width);
            });
        }
    }
    setmsg(msg, "WAVcalc--->OK");
    return 0;
}
