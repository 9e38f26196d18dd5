// The stack recursion runs over blocks of angles with the layers in the outer
// loop, so every inner loop walks contiguous arrays and vectorises; kz of an
// interface's upper medium is carried over as the next interface's lower one.
#include "model/stackkernel.h"

#include <algorithm>

#include "model/stacklimit.h"
#include "model/vecmath.h"

namespace {

// Beyond these the loop's double intermediates may leave their range, and the
// angle is computed by stackreflone instead: a Nevot-Croce factor or a phase
// factor of modulus above e^64 at some interface, or any index, wavenumber,
// thickness or roughness of modulus above 1e30.
constexpr double GROWTH_LIMIT = 64.0;
constexpr double ORDINARY_LIMIT = 1e30;

// kz = k * sqrt(w) with the principal root (real part never negative, root
// of 0 is 0), in the cancellation-free form. The two cases are blended with
// a 0/1 factor, which the baseline instruction set vectorises where it would
// not vectorise a select; both candidates are finite for finite w.
inline void kzroot(double wr, double wi, double k, double& zr, double& zi) {
    const double m = std::sqrt(wr * wr + wi * wi);
    const double t = std::sqrt(0.5 * (m + std::fabs(wr)));
    const double other = 0.5 * std::fabs(wi) / (t + (t == 0.0));
    const double pos = wr >= 0.0;
    zr = k * (pos * t + (1.0 - pos) * other);
    zi = k * std::copysign(pos * other + (1.0 - pos) * t, wi);
}

// A factor exp(x + 2i y) of the step is carried as e = exp(x) and t = tan(y):
// it is e (1 - t^2 + 2it) / (1 + t^2), from one vector tan in place of a
// vector sin and a vector cos, as exact to a few ulp; t stays finite, as no
// double is an odd multiple of pi/2. The recurrence takes the denominators
// 1 + t^2 into its own, so they cost no division. The exponents
// are replaced in place; a factor absent at an interface (no roughness, no
// thickness) is e = 1, t = 0, which is exactly 1.
[[gnu::always_inline]] inline void exptan(bool present, double* __restrict e, double* __restrict t,
                                          int nv) {
    if (!present) {
        for (int a = 0; a < nv; ++a) {
            e[a] = 1.0;
            t[a] = 0.0;
        }
        return;
    }
    for (int a = 0; a < nv; ++a)
        e[a] = std::exp(e[a]);
    for (int a = 0; a < nv; ++a)
        t[a] = std::tan(t[a]);
}

TOLMO_VECTOR_CLONES
void stackblock(int nlayer, const std::complex<double>* n, const double* thick, const double* sig,
                std::complex<double> nambient, double k, const double* costheta, int na, double* R,
                stackwork& w) {
    const double nar = nambient.real(), nai = nambient.imag();
    const double n0r = n[0].real(), n0i = n[0].imag();
    const double n02r = n0r * n0r - n0i * n0i, n02i = n0r * n0i + n0i * n0r;
    // The loops run over whole vectors, the lanes past the block's last angle
    // repeating it, so that no call of a vector function has a scalar rest.
    const int nv = (na + STACK_LANES - 1) / STACK_LANES * STACK_LANES;
    for (int a = 0; a < nv; ++a) {
        const double c = costheta[a < na ? a : na - 1];
        const double kxr = nar * c, kxi = nai * c;
        w.kx2r[a] = kxr * kxr - kxi * kxi;
        w.kx2i[a] = kxr * kxi + kxi * kxr;
        kzroot(n02r - w.kx2r[a], n02i - w.kx2i[a], k, w.klr[a], w.kli[a]);
        w.xr[a] = 0.0;
        w.xi[a] = 0.0;
        w.growth[a] = 0.0;
    }
    double ztop = 0.0;
    for (int j = 0; j < nlayer; ++j) {
        ztop += thick[j];
        const bool top = j == nlayer - 1;
        const std::complex<double> nh = top ? nambient : n[j + 1];
        const double nhr = nh.real(), nhi = nh.imag();
        const double nh2r = nhr * nhr - nhi * nhi, nh2i = nhr * nhi + nhi * nhr;
        const double s2 = -2.0 * sig[j] * sig[j];
        const double t1 = top ? 0.0 : thick[j + 1];
        for (int a = 0; a < nv; ++a) {
            double zr, zi;
            kzroot(nh2r - w.kx2r[a], nh2i - w.kx2i[a], k, zr, zi);
            w.khr[a] = zr;
            w.khi[a] = zi;
            // Nevot-Croce factor exp(-2 sig^2 kz_lo kz_hi) and phase exp(2i kz_hi t),
            // the imaginary exponents halved for exptan
            w.ar[a] = s2 * (w.klr[a] * zr - w.kli[a] * zi);
            w.ai[a] = 0.5 * (s2 * (w.klr[a] * zi + w.kli[a] * zr));
            w.pr[a] = -2.0 * t1 * zi;
            w.pi[a] = t1 * zr;
            w.growth[a] = std::max(w.growth[a], std::max(w.ar[a], w.pr[a]));
        }
        exptan(s2 != 0.0, w.ar, w.ai, nv);
        exptan(t1 != 0.0, w.pr, w.pi, nv);
        for (int a = 0; a < nv; ++a) {
            // X' = (r + X) / (1 + r X) with r = (kz_hi - kz_lo) / (kz_hi + kz_lo) times
            // the roughness factor, both sides multiplied by kz_hi + kz_lo.
            // Media of the same n^2 at their common critical angle have kz 0 on
            // both sides: r is 0 there as at every other angle, and X passes
            // unchanged where the scaled form would read 0/0.
            const double flat =
                (w.khr[a] == 0.0) & (w.khi[a] == 0.0) & (w.klr[a] == 0.0) & (w.kli[a] == 0.0);
            // The roughness factor is D = D' / qd and the phase factor P = P' / qp;
            // both sides of the ratio are multiplied by qd as well.
            const double td = w.ai[a], td2 = td * td, qd = 1.0 + td2;
            const double fr = (1.0 - td2) * w.ar[a], fi = (td + td) * w.ar[a];
            const double tp = w.pi[a], tp2 = tp * tp;
            const double pr = (1.0 - tp2) * w.pr[a], pi = (tp + tp) * w.pr[a];
            const double dr = w.khr[a] - w.klr[a], di = w.khi[a] - w.kli[a];
            const double sr = qd * (w.khr[a] + w.klr[a] + flat), si = qd * (w.khi[a] + w.kli[a]);
            const double rr = dr * fr - di * fi, ri = dr * fi + di * fr;
            const double xr = w.xr[a], xi = w.xi[a];
            const double numr = rr + (sr * xr - si * xi), numi = ri + (sr * xi + si * xr);
            const double denr = sr + (rr * xr - ri * xi), deni = si + (rr * xi + ri * xr);
            const double inv = 1.0 / ((denr * denr + deni * deni) * (1.0 + tp2));
            const double qr = (numr * denr + numi * deni) * inv;
            const double qi = (numi * denr - numr * deni) * inv;
            w.xr[a] = qr * pr - qi * pi;
            w.xi[a] = qr * pi + qi * pr;
            w.klr[a] = w.khr[a];
            w.kli[a] = w.khi[a];
        }
    }
    for (int a = 0; a < na; ++a)
        R[a] = w.xr[a] * w.xr[a] + w.xi[a] * w.xi[a];
    // Referred to the bottom of the substrate, the amplitudes of an absorbing
    // ambient carry its attenuation over the whole stack height.
    if (nlayer > 0 && nai != 0.0) {
        for (int a = 0; a < nv; ++a)
            w.tmp[a] = std::exp(4.0 * w.khi[a] * ztop);
        for (int a = 0; a < na; ++a)
            R[a] *= w.tmp[a];
    }
}

// True when every magnitude of the stack keeps the loop's products finite.
bool ordinarystack(int nlayer, const std::complex<double>* n, const double* thick,
                   const double* sig, std::complex<double> nambient, double k) {
    auto small = [](double v) { return std::fabs(v) <= ORDINARY_LIMIT; };
    if (!small(k) || !small(std::abs(nambient))) return false;
    for (int j = 0; j < nlayer; ++j)
        if (!small(std::abs(n[j])) || !small(thick[j]) || !small(sig[j])) return false;
    return true;
}

} // namespace

void stackrefl(int nlayer, const std::complex<double>* n, const double* thick, const double* sig,
               std::complex<double> nambient, double k, const double* costheta, int nang, double* R,
               stackwork& w) {
    if (nlayer <= 0) {
        for (int a = 0; a < nang; ++a)
            R[a] = 0.0;
        return;
    }
    const bool ordinary = ordinarystack(nlayer, n, thick, sig, nambient, k);
    for (int a0 = 0; a0 < nang; a0 += STACK_BLOCK) {
        const int na = nang - a0 < STACK_BLOCK ? nang - a0 : STACK_BLOCK;
        if (ordinary) stackblock(nlayer, n, thick, sig, nambient, k, costheta + a0, na, R + a0, w);
        for (int a = 0; a < na; ++a) {
            if (ordinary && w.growth[a] <= GROWTH_LIMIT && std::isfinite(R[a0 + a])) continue;
            R[a0 + a] = stackreflone(nlayer, n, thick, sig, nambient, k, costheta[a0 + a]);
        }
    }
}
