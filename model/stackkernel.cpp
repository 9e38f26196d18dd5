// The stack recursion runs over blocks of angles with the layers in the outer
// loop, so every inner loop walks contiguous arrays and vectorises; kz of an
// interface's upper medium is carried over as the next interface's lower one.
#include "model/stackkernel.h"

#include <algorithm>

#include "model/stacklimit.h"
#include "model/vecmath.h"

namespace {

constexpr int BLOCK = 128; // angles per pass; the working set stays in the L1 cache

// Beyond these the loop's double intermediates may leave their range, and the
// angle is computed by stackreflone instead: a Nevot-Croce factor or a phase
// factor of modulus above e^64 at some interface, or any index, wavenumber,
// thickness or roughness of modulus above 1e30.
constexpr double GROWTH_LIMIT = 64.0;
constexpr double ORDINARY_LIMIT = 1e30;

// Scratch of one block, structure of arrays over the angles.
struct blockwork {
    double kx2r[BLOCK], kx2i[BLOCK]; // kx^2
    double klr[BLOCK], kli[BLOCK];   // kz below the interface
    double khr[BLOCK], khi[BLOCK];   // kz above it
    double xr[BLOCK], xi[BLOCK];     // B/A just below the interface
    double ar[BLOCK], ai[BLOCK];     // exponent of a factor, then the factor itself
    double pr[BLOCK], pi[BLOCK];     // phase exponent, then the phase factor
    double growth[BLOCK];            // largest real exponent of a factor so far
    double tmp[BLOCK];
};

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

// (re, im) := exp(re + i im), the three functions in loops of their own so
// that each is vectorised rather than fused into a scalar sincos. A factor
// that is absent at an interface (no roughness, no thickness) is 1.
[[gnu::always_inline]] inline void expcis(bool present, double* __restrict re,
                                          double* __restrict im, double* __restrict tmp, int na) {
    if (!present) {
        for (int a = 0; a < na; ++a) {
            re[a] = 1.0;
            im[a] = 0.0;
        }
        return;
    }
    for (int a = 0; a < na; ++a)
        tmp[a] = std::exp(re[a]);
    for (int a = 0; a < na; ++a)
        re[a] = std::cos(im[a]);
    for (int a = 0; a < na; ++a)
        im[a] = std::sin(im[a]);
    for (int a = 0; a < na; ++a) {
        re[a] *= tmp[a];
        im[a] *= tmp[a];
    }
}

TOLMO_VECTOR_CLONES
void stackblock(int nlayer, const std::complex<double>* n, const double* thick, const double* sig,
                std::complex<double> nambient, double k, const double* costheta, int na, double* R,
                blockwork& w) {
    const double nar = nambient.real(), nai = nambient.imag();
    const double n0r = n[0].real(), n0i = n[0].imag();
    const double n02r = n0r * n0r - n0i * n0i, n02i = n0r * n0i + n0i * n0r;
    for (int a = 0; a < na; ++a) {
        const double kxr = nar * costheta[a], kxi = nai * costheta[a];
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
        const double t2 = top ? 0.0 : 2.0 * thick[j + 1];
        for (int a = 0; a < na; ++a) {
            double zr, zi;
            kzroot(nh2r - w.kx2r[a], nh2i - w.kx2i[a], k, zr, zi);
            w.khr[a] = zr;
            w.khi[a] = zi;
            // Nevot-Croce factor exp(-2 sig^2 kz_lo kz_hi) and phase exp(2i kz_hi t)
            w.ar[a] = s2 * (w.klr[a] * zr - w.kli[a] * zi);
            w.ai[a] = s2 * (w.klr[a] * zi + w.kli[a] * zr);
            w.pr[a] = -t2 * zi;
            w.pi[a] = t2 * zr;
            w.growth[a] = std::max(w.growth[a], std::max(w.ar[a], w.pr[a]));
        }
        expcis(s2 != 0.0, w.ar, w.ai, w.tmp, na);
        expcis(t2 != 0.0, w.pr, w.pi, w.tmp, na);
        for (int a = 0; a < na; ++a) {
            // X' = (r + X) / (1 + r X) with r = (kz_hi - kz_lo) / (kz_hi + kz_lo) times
            // the roughness factor, both sides multiplied by kz_hi + kz_lo.
            // Media of the same n^2 at their common critical angle have kz 0 on
            // both sides: r is 0 there as at every other angle, and X passes
            // unchanged where the scaled form would read 0/0.
            const double flat =
                (w.khr[a] == 0.0) & (w.khi[a] == 0.0) & (w.klr[a] == 0.0) & (w.kli[a] == 0.0);
            const double dr = w.khr[a] - w.klr[a], di = w.khi[a] - w.kli[a];
            const double sr = w.khr[a] + w.klr[a] + flat, si = w.khi[a] + w.kli[a];
            const double rr = dr * w.ar[a] - di * w.ai[a], ri = dr * w.ai[a] + di * w.ar[a];
            const double xr = w.xr[a], xi = w.xi[a];
            const double numr = rr + (sr * xr - si * xi), numi = ri + (sr * xi + si * xr);
            const double denr = sr + (rr * xr - ri * xi), deni = si + (rr * xi + ri * xr);
            const double inv = 1.0 / (denr * denr + deni * deni);
            const double qr = (numr * denr + numi * deni) * inv;
            const double qi = (numi * denr - numr * deni) * inv;
            w.xr[a] = qr * w.pr[a] - qi * w.pi[a];
            w.xi[a] = qr * w.pi[a] + qi * w.pr[a];
            w.klr[a] = w.khr[a];
            w.kli[a] = w.khi[a];
        }
    }
    for (int a = 0; a < na; ++a)
        R[a] = w.xr[a] * w.xr[a] + w.xi[a] * w.xi[a];
    // Referred to the bottom of the substrate, the amplitudes of an absorbing
    // ambient carry its attenuation over the whole stack height.
    if (nlayer > 0 && nai != 0.0) {
        for (int a = 0; a < na; ++a)
            w.tmp[a] = 4.0 * w.khi[a] * ztop;
        for (int a = 0; a < na; ++a)
            R[a] *= std::exp(w.tmp[a]);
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
               std::complex<double> nambient, double k, const double* costheta, int nang,
               double* R) {
    if (nlayer <= 0) {
        for (int a = 0; a < nang; ++a)
            R[a] = 0.0;
        return;
    }
    const bool ordinary = ordinarystack(nlayer, n, thick, sig, nambient, k);
    blockwork w;
    for (int a0 = 0; a0 < nang; a0 += BLOCK) {
        const int na = nang - a0 < BLOCK ? nang - a0 : BLOCK;
        if (ordinary) stackblock(nlayer, n, thick, sig, nambient, k, costheta + a0, na, R + a0, w);
        for (int a = 0; a < na; ++a) {
            if (ordinary && w.growth[a] <= GROWTH_LIMIT && std::isfinite(R[a0 + a])) continue;
            R[a0 + a] = stackreflone(nlayer, n, thick, sig, nambient, k, costheta[a0 + a]);
        }
    }
}
