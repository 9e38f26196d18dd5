// The stack recursion of model/stackkernel.cpp for one angle, kept finite
// wherever its value is.
//
// X = B/A below an interface becomes X' = P (r + X) / (1 + r X) above it,
// with r = (d/s) F, d = kz_hi - kz_lo, s = kz_hi + kz_lo, the Nevot-Croce
// factor F = exp(-2 sig^2 kz_lo kz_hi) and the phase P = exp(2i kz_hi t) of
// the layer above. Between two evanescent media |F| grows without bound with
// the roughness (exp(744) for 1400 A under Si at 0.1 degrees), and in a medium
// with gain |P| does with the thickness, so X is carried as the pair (u, v),
// X = u/v, rescaled by a power of 2 after every interface:
//   u' = P (d F v + s u),   v' = s v + d F u.
// Long double holds the squares of any double index, roughness and
// wavenumber, and F and P up to e^4000, so the pair is formed directly up to
// there. Beyond, each of the four terms is formed as its direction times
// e^(log of its modulus - the largest such log): no factor is raised above 1,
// and a huge F becomes the vanishing weight of the terms without it, which is
// the formula's own limit (X' = P/X as F goes to infinity).
#include "model/stacklimit.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

using L = long double;
using LC = std::complex<long double>;

LC cis(L phase) {
    return LC(std::cos(phase), std::sin(phase));
}

// A complex number as its direction and the log of its modulus; 0 has
// direction 0 and log -inf, so that its terms vanish.
struct polarlog {
    LC dir;
    L lg;
};

polarlog topolar(LC z) {
    const L a = std::abs(z);
    if (a == 0) return {LC(0), -HUGE_VALL};
    return {z / a, std::log(a)};
}

// F and P up to e^DIRECT_LIMIT are formed as they are (see above).
constexpr L DIRECT_LIMIT = 4000;

// The binary exponent of the larger part of z; FP_ILOGB0 for 0.
int binexp(LC z) {
    return std::max(std::ilogb(z.real()), std::ilogb(z.imag()));
}

LC kzof(std::complex<double> n, LC kx2, L k) {
    const LC nn(n.real(), n.imag());
    return k * std::sqrt(nn * nn - kx2);
}

} // namespace

double stackreflone(int nlayer, const std::complex<double>* n, const double* thick,
                    const double* sig, std::complex<double> nambient, double k, double costheta) {
    if (nlayer <= 0) return 0.0;
    const LC kx = LC(nambient.real(), nambient.imag()) * static_cast<L>(costheta);
    const LC kx2 = kx * kx;
    LC kl = kzof(n[0], kx2, k);
    LC u = 0, v = 1;
    L ztop = 0;
    for (int j = 0; j < nlayer; ++j) {
        ztop += thick[j];
        const bool top = j == nlayer - 1;
        const LC kh = kzof(top ? nambient : n[j + 1], kx2, k);
        const LC d = kh - kl;
        // r = 0: the pair only takes the phase; s is then a common factor of
        // u' and v' and may be any number but 0
        const LC s = d == LC(0) ? LC(1) : kh + kl;
        const L sj = sig[j];
        const LC a = (-2 * sj * sj) * (kl * kh); // log F
        const L t = top ? 0 : static_cast<L>(thick[j + 1]);
        const L lgP = -2 * t * kh.imag();
        if (a.real() <= DIRECT_LIMIT && lgP <= DIRECT_LIMIT) {
            const LC dF = d * std::exp(a);
            const LC P = std::exp(LC(lgP, 2 * t * kh.real()));
            const LC un = P * (dF * v + s * u);
            v = s * v + dF * u;
            u = un;
        } else {
            const polarlog pd = topolar(d), ps = topolar(s), pu = topolar(u), pv = topolar(v);
            const LC dirF = cis(a.imag()), dirP = cis(2 * t * kh.real());
            const L lg[4] = {pd.lg + pv.lg + a.real() + lgP, ps.lg + pu.lg + lgP, ps.lg + pv.lg,
                             pd.lg + pu.lg + a.real()};
            const L top4 = *std::max_element(lg, lg + 4);
            u = dirP * (pd.dir * pv.dir * dirF * std::exp(lg[0] - top4) +
                        ps.dir * pu.dir * std::exp(lg[1] - top4));
            v = ps.dir * pv.dir * std::exp(lg[2] - top4) +
                pd.dir * pu.dir * dirF * std::exp(lg[3] - top4);
        }
        const int scale = std::max(binexp(u), binexp(v));
        if (scale != FP_ILOGB0) {
            u = LC(std::scalbn(u.real(), -scale), std::scalbn(u.imag(), -scale));
            v = LC(std::scalbn(v.real(), -scale), std::scalbn(v.imag(), -scale));
        }
        kl = kh;
    }
    if (u == LC(0)) return 0.0;
    if (v == LC(0)) return HUGE_VAL;
    // Referred to the bottom of the substrate, an absorbing ambient's
    // attenuation over the whole stack height enters R.
    const L att = nambient.imag() != 0.0 ? 4 * kl.imag() * ztop : 0;
    const L lgR = 2 * (std::log(std::abs(u)) - std::log(std::abs(v))) + att;
    if (lgR > std::log(static_cast<L>(DBL_MAX))) return HUGE_VAL;
    return static_cast<double>(std::exp(lgR));
}
