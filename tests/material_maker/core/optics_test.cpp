#include "material_maker/optics.h"

#include <gtest/gtest.h>

#include <cmath>

#include "material_maker/divide.h"

namespace {

// CODATA values; the maker's own constants are older by about 2e-5.
constexpr double RE_ANGSTROM = 2.8179403262e-5;
constexpr double AVOGADRO = 6.02214076e23;
constexpr double CM3_IN_A3 = 1e24;

TEST(calcoptics, AgreesWithTheElectronDensityFormula) {
    const double lambda = 1.5406, rho = 2.329, A = 28.0855, f1 = 14.256, f2 = 0.3249;
    const double bc = 4.1491, sabs = 0.171;
    const optics o = calcoptics(lambda, rho, A, f1, f2, bc, sabs);
    // delta = r_e lambda^2 n_e / (2 pi) with n_e = rho N_A f1 / A electrons per A^3.
    const double atoms = rho * AVOGADRO / A / CM3_IN_A3;
    const double delta = RE_ANGSTROM * lambda * lambda * atoms * f1 / (2 * M_PI);
    EXPECT_NEAR(delta, o.delta, 3e-5 * delta);
    EXPECT_NEAR(delta * f2 / f1, o.beta, 3e-5 * delta * f2 / f1);
    // b in fm is 1e-5 A; the absorption length 1e-8 A^2 per barn, over 2 lambda.
    EXPECT_NEAR(atoms * bc * 1e-5, o.sldre, 3e-5 * o.sldre);
    EXPECT_NEAR(atoms * sabs * 1e-8 / (2 * lambda), o.sldim, 3e-5 * o.sldim);
}

TEST(calcoptics, ZeroMassOrWavelengthIsRefused) {
    EXPECT_THROW(calcoptics(1.54, 2.3, 0, 14, 0.3, 4, 0.2), EZeroDivide);
    EXPECT_THROW(calcoptics(0, 2.3, 28, 14, 0.3, 4, 0.2), EZeroDivide);
    EXPECT_STREQ("Floating point division by zero", EZeroDivide().what());
    const optics o = calcoptics(1.54, 0, 28, 14, 0.3, 4, 0.2);
    EXPECT_EQ(0, o.delta);
    EXPECT_EQ(0, o.sldim);
}

TEST(calcoptics, ConstantBeyondTheDoubleRangeIsRefused) {
    // K = kxray lambda^2 rho / A is about 5; delta = K f1 would be infinite.
    EXPECT_THROW(calcoptics(1239, 1, 1, 1e308, 0.3, 4, 0.2), EOverflow);
    EXPECT_THROW(calcoptics(1239, 1, 1, 14, -1e308, 4, 0.2), EOverflow);
}

} // namespace
