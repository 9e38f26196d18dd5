/*
 * Computes a slot's model curve and density profile, and turns stored log curves into plot points.
 * refreshprofile keeps nprof equal to the count of the profile it last computed.
 */
#include "analysis/simulate.h"

#include "fit/fitdrivers.h"
#include "model/fresnel.h"
#include "model/profile.h"
#include "model/reflectivity.h"
#include "model/slots.h"

int nprof = 0;

int calcmodel(int s, char* msg) {
    int r = calcrefl(s, 0, msg);
    if (RFflag) r = calcRF(s, msg);
    return r;
}

std::vector<curvepoint> curvepoints(int s, bool window) {
    const data& d = datasets[s];
    int first = 0, last = d.npt - 1;
    if (window) countrange(s, &first, &last);
    std::vector<curvepoint> points;
    for (int i = first; i <= last; ++i) {
        // Without RFflag, 0 is subtracted and the log curves are plotted as stored.
        const double ref = RFflag ? d.logIRF[i] : 0;
        points.push_back({d.x[i], d.logI[i] - ref, d.logIcal[i] - ref});
    }
    return points;
}

int refreshprofile(int s) {
    nprof = calcprof(s);
    return nprof;
}
