/*
 * Builds synthetic reflectivity data for the driver tests. freshglobals resets the globals and
 * sets the ambient index and angle factors. makefilm fills a data-set slot and its model, computes
 * the model curve with calcrefl, then adds seeded Gaussian noise to it. setlayer derives each
 * layer's bounds from its start values and takes its steps from the defaults.
 */
#include "drvfilm.h"

#include "fit/fitglobals.h"
#include "model/groups.h"
#include "model/reflectivity.h"
#include "model/slots.h"

#include <cmath>
#include <random>

namespace {

void setlayer(layer& l, double aw, double f1, double f2, double dens, double thick, double sig) {
    l.typ = "S";
    l.kind = KIND_SINGLE;
    l.aw = aw;
    l.f1 = f1;
    l.f2 = f2;
    l.dens = dens;
    // Bounds follow the start values: density 8.9 gives 4.45 to 13.35, and thickness 200 gives 0
    // to 410.
    l.dens_min = 0.5 * dens;
    l.dens_max = 1.5 * dens;
    l.thick = thick;
    l.thick_min = 0;
    l.thick_max = 2 * thick + 10;
    l.sig = sig;
    l.sig_min = 0;
    l.sig_max = 20;
    l.mag = 0;
    l.mag_min = -1;
    l.mag_max = 1;
    for (int q = 0; q < 4; q++) {
        l.fitflag[q] = 0;
        l.step[q] = laystep[q];
    }
}

} // namespace

void freshglobals() {
    initglobals();
    nambient = Complex(1, 0);
    deg2rad = 0.017453292519943295;
    rad2deg = 57.29577951308232;
    multifit = 0;
    NP = 0;
    npar0 = 0;
}

void makefilm(int s, double thick, double sig, double dens, double noise, int nfilm) {
    data& d = datasets[s];
    d.probe = 0;
    d.xaxis = 0;
    d.lamda = 1.5406;
    d.diverg = 0;
    d.pol = 0;
    d.npt = 201;
    for (int j = 0; j < d.npt; j++)
        d.x[j] = 0.1 + 0.01 * j;
    d.xmin = d.x[0];
    d.xmax = d.x[d.npt - 1];
    d.x0sift = 0;
    d.x0sift_min = -0.05;
    d.x0sift_max = 0.05;
    d.logI0 = 5;
    d.logI0_min = 4;
    d.logI0_max = 6;
    d.BG = 2;
    d.BG_min = 0;
    d.BG_max = 10;
    for (int q = 0; q < 3; q++) {
        d.fitflag[q] = 0;
        d.step[q] = datstep[q];
    }
    model& m = models[s];
    m.simfit = 1;
    m.nlay = 1 + nfilm;
    // Layer 0 is the substrate with thickness 0; the films fill layers 1 to nfilm.
    setlayer(m.inlay[0], 28.0855, 14.28, 0.33, 2.33, 0, 3);
    for (int k = 1; k <= nfilm; k++)
        setlayer(m.inlay[k], 58.69, 24.8, 0.52, dens, thick, sig);
    setlayall(s);
    char msg[MSG_LEN];
    calcrefl(s, 1, msg);
    // The seed depends only on the slot, so a given slot gets the same noise on every run.
    std::mt19937 gen(1000 + s);
    // A positive spread is always passed to the distribution; it is drawn from only when noise >
    // 0.
    std::normal_distribution<double> dist(0, noise > 0 ? noise : 1);
    for (int j = 0; j < d.npt; j++) {
        if (noise > 0) d.logI[j] += dist(gen);
        d.I[j] = std::pow(10.0, d.logI[j]);
        d.sigma[j] = 0.01;
    }
}
