// Layer stacks and abscissa grids written straight into a slot, for the
// reflectivity tests and the benchmark; the indices are given, not computed.
#pragma once

#include <initializer_list>

#include "model/records.h"

namespace stackcases {

// One stack entry: index 1 - delta + i beta, magnetic term, thickness, roughness.
struct entry {
    double delta, beta, thick, sig, mag = 0;
};

inline layer makelayer(const entry& e) {
    layer l;
    l.n = Complex(1 - e.delta, e.beta);
    l.nmag = Complex(e.mag, 0);
    l.thick = e.thick;
    l.sig = e.sig;
    return l;
}

inline void setstack(model& m, std::initializer_list<entry> entries) {
    m.layall = 0;
    for (const entry& e : entries)
        m.exlay[m.layall++] = makelayer(e);
}

// A substrate, reps periods of two layers and a capping layer (X-rays at 1.54 A).
inline void multilayer(model& m, int reps) {
    m.layall = 0;
    m.exlay[m.layall++] = makelayer({7.6e-6, 1.7e-7, 0, 3});
    for (int r = 0; r < reps; ++r) {
        m.exlay[m.layall++] = makelayer({4.7e-5, 3.7e-6, 25, 4});
        m.exlay[m.layall++] = makelayer({7.6e-6, 1.7e-7, 35, 3});
    }
    m.exlay[m.layall++] = makelayer({1.0e-5, 2.0e-7, 18, 5});
}

// Neutrons at 4.75 A: a silicon substrate, reps periods of magnetic nickel
// and titanium (whose index is above 1) and a nickel cap.
inline void neutronmultilayer(model& m, int reps) {
    m.layall = 0;
    m.exlay[m.layall++] = makelayer({7.4e-6, 1e-11, 0, 3});
    for (int r = 0; r < reps; ++r) {
        m.exlay[m.layall++] = makelayer({3.4e-5, 2e-9, 70, 5, 5.4e-6});
        m.exlay[m.layall++] = makelayer({-6.8e-6, 1e-9, 50, 4});
    }
    m.exlay[m.layall++] = makelayer({3.4e-5, 2e-9, 30, 6, 5.4e-6});
}

// npt points from x0 to x1 on the given axis, and a neutral scale.
inline void setgrid(data& d, int xaxis, double lamda, double x0, double x1, int npt) {
    d.xaxis = xaxis;
    d.lamda = lamda;
    d.npt = npt;
    for (int i = 0; i < npt; ++i)
        d.x[i] = x0 + (x1 - x0) * i / (npt > 1 ? npt - 1 : 1);
    d.logI0 = 0;
    d.BG = 0;
    d.x0sift = 0;
    d.diverg = 0;
    d.pol = 0;
}

} // namespace stackcases
