/*
 * Puts each unrolled layer's polarised index (n minus pol times nmag), thickness and roughness
 * into the scratch, passes them to stackcurve, and in simulation copies the model curve over the
 * measured one.
 */
#include "model/reflectivity.h"

#include <algorithm>

#include "model/slots.h"

int calcrefl(data& d, const model& m, int simflag, char* msg, curvework& w) {
    // A negative or oversized layall is clamped, so the loop stays inside exlay and the scratch
    // arrays.
    const int nlayer = std::clamp(m.layall, 0, MAX_LAYALL);
    for (int j = 0; j < nlayer; ++j) {
        w.n[j] = m.exlay[j].n - d.pol * m.exlay[j].nmag;
        w.thick[j] = m.exlay[j].thick;
        w.sig[j] = m.exlay[j].sig;
    }
    const int result = stackcurve(d, nlayer, w.n, w.thick, w.sig, d.Ical, d.logIcal, msg, w);
    if (simflag != 0) {
        const int npt = std::clamp(d.npt, 0, MAX_DATA);
        std::copy(d.Ical, d.Ical + npt, d.I);
        std::copy(d.logIcal, d.logIcal + npt, d.logI);
    }
    return result;
}

int calcrefl(int s, int simflag, char* msg) {
    return calcrefl(datasets[s], models[s], simflag, msg, *newcurvework());
}
