/*
 * Computes delta, beta and the two neutron scattering-length densities of one material from its
 * density, weight and scattering values.
 */
#include "material_maker/optics.h"

#include "material_maker/divide.h"

optics calcoptics(double lambda, double rho, double A, double f1, double f2, double bc,
                  double sabs) {
    optics o;
    const double K = divide(kxray * lambda * lambda * rho, A);
    o.delta = multiply(K, f1);
    o.beta = multiply(K, f2);
    o.sldre = divide(kneut * rho * bc, A);
    o.sldim = divide(divide(kneut * rho * sabs * 0.5, lambda), A) * 0.001;
    return o;
}
