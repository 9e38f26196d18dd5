#include "model/reflectivity.h"

#include <algorithm>

#include "model/curve.h"
#include "model/slots.h"

namespace {

// The stack as the kernel takes it: each entry's index with its polarisation term.
std::complex<double> stackn[MAX_LAYALL];
double stackthick[MAX_LAYALL];
double stacksig[MAX_LAYALL];

} // namespace

int calcrefl(int s, int simflag, char* msg) {
    data& d = datasets[s];
    const model& m = models[s];
    const int nlayer = std::clamp(m.layall, 0, MAX_LAYALL);
    for (int j = 0; j < nlayer; ++j) {
        stackn[j] = m.exlay[j].n - d.pol * m.exlay[j].nmag;
        stackthick[j] = m.exlay[j].thick;
        stacksig[j] = m.exlay[j].sig;
    }
    const int result = stackcurve(d, nlayer, stackn, stackthick, stacksig, d.Ical, d.logIcal, msg);
    if (simflag != 0) {
        const int npt = std::clamp(d.npt, 0, MAX_DATA);
        std::copy(d.Ical, d.Ical + npt, d.I);
        std::copy(d.logIcal, d.logIcal + npt, d.logI);
    }
    return result;
}
