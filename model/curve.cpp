#include "model/curve.h"

#include <algorithm>
#include <cmath>

#include "model/slots.h"
#include "model/status.h"
#include "model/vecmath.h"
#include "platform/textutil.h"

namespace {

constexpr double TWOPI = 6.283185307179586;
constexpr double FWHM_TO_SIGMA = 0.42466090826475057; // 1 / 2.35482
constexpr int NCONV = CURVE_NCONV;
// Smearing offsets in units of the divergence sigma, and their weights.
constexpr double CONV_OFFSET[NCONV] = {0.5, -0.5, 1.5, -1.5};
constexpr double CONV_WEIGHT[NCONV] = {0.357, 0.357, 0.143, 0.143};
constexpr double MIN_THETA_DEG = 1e-5;
constexpr double MIN_TWOTHETA_DEG = 2e-5;
constexpr double MIN_THETA_RAD = 1e-6;
constexpr double FLOOR_DECADES = 20.0;

// Near grazing incidence kz^2 = n^2 - cos^2 theta nearly cancels and the
// curve depends on the last bits of cos theta, so it comes from the correctly
// rounded scalar function, not from a vector variant.

// Glancing angle in radians of the abscissa u; false when u is a q with
// q lambda / 4 pi above 1, which has no angle and is taken at 90 degrees.
bool angleof(const data& d, double u, double& theta) {
    switch (d.xaxis) {
    case 0:
        theta = deg2rad * std::max(u, MIN_THETA_DEG);
        return true;
    case 1:
        theta = 0.5 * deg2rad * std::max(u, MIN_TWOTHETA_DEG);
        return true;
    default: {
        const double s = (1.0 / M_PI) * d.lamda * u * 0.25;
        if (s > 1.0) {
            theta = 0.5 * M_PI;
            return false;
        }
        // a q below -4 pi / lambda is a negative q like any other
        theta = s < -1.0 ? MIN_THETA_RAD : std::max(std::asin(s), MIN_THETA_RAD);
        return true;
    }
    }
}

// The weighted sum of the smearing angles of point i, or its one angle.
inline double smeared(const double* refl, int i, int nconv) {
    if (nconv != NCONV) return refl[i];
    double R = 0.0;
    for (int c = 0; c < NCONV; ++c)
        R += CONV_WEIGHT[c] * refl[i * NCONV + c];
    return R;
}

// The scaled, background-added and floored intensity of every point, in a
// loop over the points that vectorises.
TOLMO_VECTOR_CLONES
void intensities(int npt, int nconv, double scale, double floor, double bg,
                 const double* __restrict refl, double* __restrict I) {
    for (int i = 0; i < npt; ++i)
        I[i] = std::max(scale * smeared(refl, i, nconv) + bg, floor);
}

// The intensities and their logarithms into the curve.
TOLMO_VECTOR_CLONES
void storelogs(int npt, const double* __restrict I, double* __restrict out,
               double* __restrict outlog) {
    for (int i = 0; i < npt; ++i) {
        out[i] = I[i];
        outlog[i] = std::log10(I[i]);
    }
}

} // namespace

std::unique_ptr<curvework> newcurvework() {
    return std::unique_ptr<curvework>(new curvework);
}

int stackcurve(const data& d, int nlayer, const std::complex<double>* n, const double* thick,
               const double* sig, double* out, double* outlog, char* msg, curvework& w) {
    setmsg(msg, "--->OK");
    const int npt = std::clamp(d.npt, 0, MAX_DATA);
    const double scale = std::pow(10.0, d.logI0);
    const double floor = std::pow(10.0, d.logI0 - FLOOR_DECADES);
    if (!std::isfinite(scale) || floor == 0.0) {
        setmsg(msg, formatstr("--->Error logI0=%g out of range", d.logI0));
        return -1;
    }
    const bool lamdaok = d.lamda > 0.0;
    const double k = lamdaok ? TWOPI / d.lamda : 0.0;
    if (!std::isfinite(k)) {
        setmsg(msg, formatstr("--->Error lamda=%g out of range", d.lamda));
        return -1;
    }
    if (!lamdaok) {
        setmsg(msg, "--->Error, lamda must be above 0");
        nlayer = 0;
    }
    const int nconv = d.diverg == 0.0 ? 1 : NCONV;
    const double sdiv = FWHM_TO_SIGMA * d.diverg;
    bool warned = false;
    for (int i = 0; i < npt; ++i) {
        const double u = d.x[i] - d.x0sift;
        for (int c = 0; c < nconv; ++c) {
            const double uc = nconv == 1 ? u : u + CONV_OFFSET[c] * sdiv;
            double theta;
            if (!angleof(d, uc, theta) && !warned && lamdaok) {
                setmsg(msg, formatstr("--->Warning, q*lamda/4pi > 1 at x = %g, computed at 90 deg",
                                      d.x[i]));
                warned = true;
            }
            w.cosines[i * nconv + c] = std::cos(theta);
            // an x0sift or divergence so large that the angle is infinite
            if (!std::isfinite(w.cosines[i * nconv + c])) {
                setmsg(msg, formatstr("--->Error angle out of range at x = %g", d.x[i]));
                return -1;
            }
        }
    }
    const int nang = npt * nconv;
    if (w.parts && nang > CURVE_PART) {
        (*w.parts)((nang + CURVE_PART - 1) / CURVE_PART, [&](int p, stackwork& pw) {
            const int a0 = p * CURVE_PART;
            stackrefl(nlayer, n, thick, sig, nambient, k, w.cosines + a0,
                      std::min(CURVE_PART, nang - a0), w.refl + a0, pw);
        });
    } else {
        stackrefl(nlayer, n, thick, sig, nambient, k, w.cosines, nang, w.refl, w.block);
    }
    // Checked before anything is stored: a curve that cannot be computed
    // leaves the previous one in place.
    intensities(npt, nconv, scale, floor, d.BG, w.refl, w.intensity);
    for (int i = 0; i < npt; ++i) {
        if (!std::isfinite(w.intensity[i])) {
            setmsg(msg, formatstr(std::isfinite(smeared(w.refl, i, nconv))
                                      ? "--->Error intensity beyond 1E308 at x = %g"
                                      : "--->Error reflectivity beyond 1E308 at x = %g",
                                  d.x[i]));
            return -1;
        }
    }
    storelogs(npt, w.intensity, out, outlog);
    return lamdaok ? 0 : -1;
}
