// The per-point procedure shared by the model curve and the Fresnel reference:
// angles from the abscissae with divergence smearing and clamps, the stack
// reflectivity, the weighted sum, intensity scale, background and floor.
#pragma once

#include <complex>
#include <functional>
#include <memory>

#include "model/records.h"
#include "model/stackkernel.h"

// Smearing angles per point when the divergence is on.
constexpr int CURVE_NCONV = 4;

// Angles per part when a curve's angles are shared out (a multiple of the
// vector lanes, so that every part computes each angle as a whole block does).
constexpr int CURVE_PART = 32;
static_assert(CURVE_PART % STACK_LANES == 0 && STACK_BLOCK % CURVE_PART == 0,
              "parts must cut the angles where a whole block does");

// Runs job(p, scratch) for the parts p = 0 .. nparts-1, each with the stack
// scratch of the thread that runs it, possibly several at once.
using curveparts =
    std::function<void(int nparts, const std::function<void(int p, stackwork& w)>& job)>;

// Scratch of one curve computation, owned by the caller so that every thread
// has its own: the stack as the kernel takes it, the cosine and reflectivity
// of every angle, and the kernel's block scratch, all 64-byte aligned.
struct alignas(64) curvework {
    std::complex<double> n[MAX_LAYALL]; // index with the polarisation term
    double thick[MAX_LAYALL];
    double sig[MAX_LAYALL];
    alignas(64) double cosines[MAX_DATA * CURVE_NCONV];
    alignas(64) double refl[MAX_DATA * CURVE_NCONV];
    alignas(64) double intensity[MAX_DATA]; // checked before the curve is stored
    stackwork block;
    // When set, the stack reflectivity of the angles is computed in parts of
    // CURVE_PART angles run by parts; the curve is the same bit for bit.
    const curveparts* parts = nullptr;
};

// A scratch on the heap, its arrays left uninitialised (every call fills
// what it reads), without parts.
std::unique_ptr<curvework> newcurvework();

// Writes, for points 0 .. npt-1 of d, the intensity of the given stack (see
// stackrefl) into out[i] and its log10 into outlog[i]. msg gets "--->OK" or
// the warning for q points without an angle (computed at 90 degrees).
// Result 0; -1 with the error in msg when lamda is not above 0 (the curve is
// then that of an empty stack, R = 0), or when a value is out of range:
// logI0 (10^logI0 or the floor beyond the double range), lamda (2 pi/lamda
// infinite), an angle (x - x0sift or the smearing infinite), or the
// reflectivity or intensity of a point beyond 1E308; the curve is then left
// as it was. A curve that is stored holds finite numbers only. n, thick and
// sig may lie in w.
int stackcurve(const data& d, int nlayer, const std::complex<double>* n, const double* thick,
               const double* sig, double* out, double* outlog, char* msg, curvework& w);
