// The stack reflectivity at one angle for the inputs that take the vectorised
// kernel's double arithmetic out of its range.
#pragma once

#include <complex>

// R = |B/A|^2 of the stack at one angle, with the arguments of stackrefl
// (model/stackkernel.h) and the cosine of the glancing angle. The same
// recursion, carried as the pair (B, A) in long double with every growing
// factor (a Nevot-Croce factor above 1 between two evanescent media, the
// phase of a medium with gain) applied as its inverse to the other member of
// the pair: huge roughnesses, indices near the double limit and gain media
// give the formula's finite value. The result is +inf only where R itself
// lies beyond the double range.
double stackreflone(int nlayer, const std::complex<double>* n, const double* thick,
                    const double* sig, std::complex<double> nambient, double k, double costheta);
