// The thickness transforms: one direct sum per bin.
#include "fourier/transforms.h"

#include <algorithm>
#include <cmath>
#include <complex>

#include "fourier/ftdata.h"
#include "model/status.h"

namespace {

// One term's factors that do not depend on the thickness.
struct window {
    int n = 0;          // points; 0 when the window has no width
    double f[MAX_DATA]; // fringe times width
    double p[MAX_DATA]; // q'
};

void takewindow(window& w) {
    const int n = ftset.nwin;
    const int j0 = ftset.istart;
    w.n = n >= 2 && j0 >= 0 && j0 + n <= std::min(ftset.npt, MAX_DATA) ? n : 0;
    for (int k = 0; k < w.n; ++k) {
        const int j = j0 + k;
        const double width =
            k == w.n - 1 ? ftset.qcor[j] - ftset.qcor[j - 1] : ftset.qcor[j + 1] - ftset.qcor[j];
        w.f[k] = ftset.fringe[j] * width;
        w.p[k] = ftset.qcor[j];
    }
}

int bins() {
    return std::clamp(static_cast<int>(ftset.Bin_No), 0, MAX_DATA);
}

double thickness(int b) {
    return ftset.dfirst + b * ftset.dstep;
}

// |sum_k weight_k f_k exp(-i p_k d)|, the weight given per term.
template <typename Weight> double amplitude(const window& w, double d, Weight weight) {
    std::complex<double> s = 0;
    for (int k = 0; k < w.n; ++k)
        s += weight(k) * w.f[k] * std::polar(1.0, -w.p[k] * d);
    return std::abs(s);
}

window win;

} // namespace

double mexhat(double u) {
    return std::exp(-u * u / 2) * (1 - u * u);
}

int DFTcalc(char* msg) {
    takewindow(win);
    const int last = win.n - 1;
    for (int b = 0; b < bins(); ++b) {
        const double d = thickness(b);
        ftset.dgrid[b] = d;
        ftset.ftamp[b] =
            amplitude(win, d, [last](int k) { return k == 0 || k == last ? 0.5 : 1.0; });
    }
    setmsg(msg, "DFTcalc--->OK");
    return 0;
}

int WAVcalc(char* msg) {
    takewindow(win);
    const double unit = ftset.d_max / 5;
    for (int s = 1; s <= FT_NSCALE; ++s) {
        const double c = (s + 1) * unit;
        for (int b = 0; b < bins(); ++b) {
            const double d = thickness(b);
            ftset.dgrid[b] = d;
            ftset.wavamp[s - 1][b] =
                100 * amplitude(win, d, [d, c](int k) { return 0.5 * mexhat((win.p[k] - d) / c); });
        }
    }
    setmsg(msg, "WAVcalc--->OK");
    return 0;
}
