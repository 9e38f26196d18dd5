#include "model/profile.h"
#include "model/slots.h"

#include <algorithm>
#include <cmath>

double profz[MAX_PROF];
double profrho[MAX_PROF];

namespace {

constexpr double SQRT2 = 1.4142135623730951;
constexpr double SQRTPI = 1.772453850905516;
constexpr double SERIES_LIMIT = 0.1;     // below: Taylor series of erf
constexpr double ASYMPTOTIC_LIMIT = 100; // above: asymptotic series of erfc
constexpr double SUM_STEP = 0.5;         // spacing h of the exponential sum
constexpr double POLE_LIMIT = 6;         // beyond it the pole correction is below 1e-32
constexpr int SUM_TERMS = 13;
// e^(-n^2 h^2) and n^2 h^2 for n = 1 .. 13, h = 0.5.
constexpr double SUM_SQUARE[SUM_TERMS] = {0.25, 1.0,   2.25, 4.0,   6.25, 9.0,  12.25,
                                          16.0, 20.25, 25.0, 30.25, 36.0, 42.25};
const double SUM_WEIGHT[SUM_TERMS] = {
    std::exp(-0.25),  std::exp(-1.0),   std::exp(-2.25), std::exp(-4.0),   std::exp(-6.25),
    std::exp(-9.0),   std::exp(-12.25), std::exp(-16.0), std::exp(-20.25), std::exp(-25.0),
    std::exp(-30.25), std::exp(-36.0),  std::exp(-42.25)};
// Taylor coefficients of erf(a) * sqrt(pi) / (2 a) in a^2, and of the
// asymptotic series of erfc in u = 1 / (2 a^2).
constexpr double ERF_SERIES[6] = {1.0, -1.0 / 3, 1.0 / 10, -1.0 / 42, 1.0 / 216, -1.0 / 1320};
constexpr double ERFC_ASYMPTOTIC[6] = {1, -1, 3, -15, 105, -945};
constexpr double SPAN_SIGMAS = 10; // grid margin below the substrate and above the top
constexpr double RANGE_SIGMAS = 6; // a layer's reach beyond an inner interface
constexpr double GRID_DIVISIONS = 0.001;

double horner(const double* c, int n, double x) {
    double p = c[n - 1];
    for (int i = n - 2; i >= 0; --i)
        p = p * x + c[i];
    return p;
}

// trunc of an index position, kept within -1 .. MAX_PROF so that it converts
// safely whatever the stack holds; NaN gives -1, an empty range.
int gridindex(double v) {
    if (!(v > -1.0)) return -1;
    if (v >= MAX_PROF) return MAX_PROF;
    return static_cast<int>(v);
}

} // namespace

double halferfc(double x) {
    const double a = std::fabs(x);
    if (a <= SERIES_LIMIT) {
        const double s = x > 0 ? 1.0 : -1.0;
        const double p = horner(ERF_SERIES, 6, a * a);
        return 0.5 * (1.0 - s * (2.0 / SQRTPI) * a * p);
    }
    double t;
    if (a <= ASYMPTOTIC_LIMIT) {
        const double a2 = a * a;
        double sum = 1.0 / (2.0 * a2);
        for (int n = 0; n < SUM_TERMS; ++n)
            sum += SUM_WEIGHT[n] / (SUM_SQUARE[n] + a2);
        t = (2.0 * SUM_STEP / M_PI) * a * std::exp(-a2) * sum;
        if (a < POLE_LIMIT) t -= 2.0 / (std::exp(2.0 * M_PI * a / SUM_STEP) - 1.0);
    } else {
        const double u = 1.0 / (2.0 * a * a);
        t = std::exp(-a * a) / (SQRTPI * a) * horner(ERFC_ASYMPTOTIC, 6, u);
    }
    return x >= 0 ? t / 2 : (2 - t) / 2;
}

double erfstep(double z, double z0, double sig) {
    return sig > 0 ? halferfc((z - z0) / (SQRT2 * sig)) : 1.0;
}

double erfslab(double z, double zlo, double zhi, double siglo, double sighi) {
    if (siglo <= 0 || sighi <= 0) return 1.0;
    const double occ =
        halferfc((z - zhi) / (SQRT2 * sighi)) - halferfc((z - zlo) / (SQRT2 * siglo));
    return occ < 0 ? 0.0 : occ;
}

int calcprof(int s) {
    std::fill(profz, profz + MAX_PROF, 0.0);
    std::fill(profrho, profrho + MAX_PROF, 0.0);
    const model& m = models[s];
    const int L = std::min(m.layall, MAX_LAYALL);
    if (L <= 0) return 0;
    const layer* ex = m.exlay;
    double S = 0;
    for (int k = 1; k < L; ++k)
        S += ex[k].thick;
    const double D = SPAN_SIGMAS * ex[0].sig + S + SPAN_SIGMAS * ex[L - 1].sig;
    if (!(D > 0)) return 0;
    const double h = std::ceil(GRID_DIVISIONS * D);
    const double zstart = -SPAN_SIGMAS * ex[0].sig;
    // D/h is at most 1000, so the count can reach MAX_PROF + 1 exactly.
    int count = std::min(gridindex(D / h + 1), MAX_PROF);

    const int subend = gridindex(16 * ex[0].sig / h);
    for (int i = 0; i <= std::min(subend, MAX_PROF - 1); ++i) {
        const double z = zstart + i * h;
        profz[i] = z;
        profrho[i] += erfstep(z, 0, ex[0].sig) * ex[0].dens;
    }
    if (L == 1) count = std::min(subend + 1, MAX_PROF);

    double zlo = 0;
    for (int k = 1; k < L; ++k) {
        const double zhi = zlo + ex[k].thick;
        const double a = zlo - RANGE_SIGMAS * ex[k - 1].sig;
        const double b = zhi + (k == L - 1 ? SPAN_SIGMAS : RANGE_SIGMAS) * ex[k].sig;
        const int first = std::max(gridindex((a - zstart) / h), 0);
        const int last = std::min(gridindex((b - zstart) / h), MAX_PROF - 1);
        for (int i = first; i <= last; ++i) {
            const double z = zstart + i * h;
            profz[i] = z;
            profrho[i] += erfslab(z, zlo, zhi, ex[k - 1].sig, ex[k].sig) * ex[k].dens;
        }
        zlo = zhi;
    }
    return std::max(count, 0);
}
