// The per-point procedure shared by the model curve and the Fresnel reference:
// angles from the abscissae with divergence smearing and clamps, the stack
// reflectivity, the weighted sum, intensity scale, background and floor.
#pragma once

#include <complex>

#include "model/records.h"

// Writes, for points 0 .. npt-1 of d, the intensity of the given stack (see
// stackrefl) into out[i] and its log10 into outlog[i]. msg gets "--->OK" or
// the warning for q points without an angle (computed at 90 degrees).
// Result 0; -1 with the error in msg when lamda is not above 0 (the curve is
// then that of an empty stack, R = 0), or when a value is out of range:
// logI0 (10^logI0 or the floor beyond the double range), lamda (2 pi/lamda
// infinite), an angle (x - x0sift or the smearing infinite), or the
// reflectivity or intensity of a point beyond 1E308; the curve is then left
// as it was. A curve that is stored holds finite numbers only.
int stackcurve(const data& d, int nlayer, const std::complex<double>* n, const double* thick,
               const double* sig, double* out, double* outlog, char* msg);
