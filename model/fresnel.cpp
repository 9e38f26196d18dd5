/*
 * Builds a one-interface stack from the substrate entry and hands it to stackcurve, which writes
 * only the slot's IRF and logIRF.
 */
#include "model/fresnel.h"

#include <algorithm>

#include "model/curve.h"
#include "model/slots.h"

int calcRF(int s, char* msg) {
    data& d = datasets[s];
    const model& m = models[s];
    // One interface: the substrate's index and height, the top entry's roughness.
    const int nlayer = m.layall > 0 ? 1 : 0;
    std::complex<double> n = 0.0;
    double thick = 0.0, sig = 0.0;
    if (nlayer == 1) {
        n = m.exlay[0].n - d.pol * m.exlay[0].nmag;
        thick = m.exlay[0].thick;
        // The min keeps the top-entry index inside exlay when layall exceeds MAX_LAYALL; layall 3
        // takes exlay[2].sig.
        sig = m.exlay[std::min(m.layall, MAX_LAYALL) - 1].sig;
    }
    return stackcurve(d, nlayer, &n, &thick, &sig, d.IRF, d.logIRF, msg, *newcurvework());
}
