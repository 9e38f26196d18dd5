// The model curve computed the plain way, literally as the recursion is
// written: std::complex square roots, divisions and exponentials for every
// quantity of every interface, one point and one angle at a time. It is the
// reference that the fast kernel must match, and the baseline of its benchmark.
#pragma once

#include <algorithm>
#include <cmath>
#include <complex>

#include "model/records.h"

namespace plain {

using C = std::complex<double>;

// |B/A|^2 of m's stack at the angle theta (radians) for polarisation p.
inline double stackR(const model& m, double p, C namb, double k, double theta) {
    const C i(0, 1);
    const C kx = namb * std::cos(theta);
    C A = 1, B = 0;
    double z = 0;
    for (int j = 0; j < m.layall; ++j) {
        const C nlo = m.exlay[j].n - p * m.exlay[j].nmag;
        const C nhi = j == m.layall - 1 ? namb : m.exlay[j + 1].n - p * m.exlay[j + 1].nmag;
        const C kzlo = k * std::sqrt(nlo * nlo - kx * kx);
        const C kzhi = k * std::sqrt(nhi * nhi - kx * kx);
        const C rho = kzlo / kzhi;
        z += m.exlay[j].thick;
        const double sig = m.exlay[j].sig;
        const C dm = std::exp(-0.5 * (sig * (kzlo - kzhi)) * (sig * (kzlo - kzhi)));
        const C dp = std::exp(-0.5 * (sig * (kzlo + kzhi)) * (sig * (kzlo + kzhi)));
        const C m11 = 0.5 * (1.0 + rho) * std::exp(-i * (kzlo - kzhi) * z) * dm;
        const C m12 = 0.5 * (1.0 - rho) * std::exp(i * (kzlo + kzhi) * z) * dp;
        const C m21 = 0.5 * (1.0 - rho) * std::exp(-i * (kzlo + kzhi) * z) * dp;
        const C m22 = 0.5 * (1.0 + rho) * std::exp(i * (kzlo - kzhi) * z) * dm;
        const C an = m11 * A + m12 * B;
        const C bn = m21 * A + m22 * B;
        A = an;
        B = bn;
    }
    return m.layall == 0 ? 0.0 : std::norm(B / A);
}

// Ical of every point of d, with smearing, clamps, scale, background and floor.
inline void curve(const data& d, const model& m, C namb, double torad, double* Ical) {
    const double off[4] = {0.5, -0.5, 1.5, -1.5};
    const double wt[4] = {0.357, 0.357, 0.143, 0.143};
    const double k = 6.283185307179586 / d.lamda;
    const double sdiv = 0.42466090826475057 * d.diverg;
    const int nconv = d.diverg == 0 ? 1 : 4;
    for (int i = 0; i < d.npt; ++i) {
        double R = 0;
        for (int c = 0; c < nconv; ++c) {
            double u = d.x[i] - d.x0sift + (nconv == 1 ? 0.0 : off[c] * sdiv);
            double theta;
            if (d.xaxis == 0) {
                theta = torad * std::max(u, 1e-5);
            } else if (d.xaxis == 1) {
                theta = 0.5 * torad * std::max(u, 2e-5);
            } else {
                theta = std::max(std::asin((1 / M_PI) * d.lamda * u * 0.25), 1e-6);
            }
            const double Rc = stackR(m, d.pol, namb, k, theta);
            R = nconv == 1 ? Rc : R + wt[c] * Rc;
        }
        Ical[i] = std::max(std::pow(10.0, d.logI0) * R + d.BG, std::pow(10.0, d.logI0 - 20));
    }
}

} // namespace plain
