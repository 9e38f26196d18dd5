// X-ray optical constants and neutron scattering-length densities of one
// material (an element, or the mean atom of a compound).
#pragma once

// Classical electron radius x Avogadro's number x 1e-24 / (2 pi), in A units.
inline constexpr double kxray = 2.7008195e-6;
// Avogadro's number x 1e-29.
inline constexpr double kneut = 6.022045e-6;

struct optics {
    double delta, beta;  // n = 1 - delta + i beta
    double sldre, sldim; // neutron scattering-length density, 1/A^2
};

// lambda in A, rho in g/cm3, A in g/mol, f1 and f2 at lambda, bc in fm,
// sabs in barn. A zero A or lambda throws EZeroDivide, a constant beyond
// the double range EOverflow.
optics calcoptics(double lambda, double rho, double A, double f1, double f2, double bc,
                  double sabs);
