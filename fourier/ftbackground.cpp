// The background is the one-interface case of the model's stack kernel: the
// substrate's top interface at height 0, so every phase factor is 1 and the
// kernel's reflectance is that of the Fresnel coefficient with the
// Nevot-Croce factor.
#include "fourier/ftbackground.h"

#include <algorithm>
#include <cmath>

#include "fourier/ftdata.h"
#include "model/slots.h"
#include "model/stackkernel.h"
#include "model/status.h"

namespace {

constexpr double THETA_LOW = 1e-5; // degrees; a smaller angle is computed here

} // namespace

int calcFTRF(char* msg) {
    setmsg(msg, "--->OK");
    const int npt = std::clamp(ftset.npt, 0, MAX_DATA);
    // The page's record is used from the window's thread alone, so one
    // scratch serves every call.
    static double costheta[MAX_DATA], R[MAX_DATA];
    static stackwork work;
    for (int i = 0; i < npt; ++i)
        costheta[i] = std::cos(std::max(ftset.x[i], THETA_LOW) * deg2rad);
    const Complex ns(1 - ftset.delta, ftset.delta * ftset.bdratio);
    const double height = 0;
    stackrefl(1, &ns, &height, &ftset.rough, nambient, 2 * M_PI / ftset.lamda, costheta, npt, R,
              work);
    for (int i = 0; i < npt; ++i) {
        ftset.IRF[i] = ftset.I0 * R[i] + ftset.constant;
        ftset.logIRF[i] = std::log10(ftset.IRF[i]);
    }
    return 0;
}

void ftbackground(const double* x) {
    ftset.delta = x[0];
    ftset.bdratio = x[1];
    ftset.rough = x[2];
    ftset.constant = x[3];
    char scratch[MSG_LEN];
    calcFTRF(scratch);
}

int RFresid(int m, int, const double* x, double* fvec, double**, void*) {
    ftbackground(x);
    for (int i = 0; i < m; ++i) {
        const bool inside = i >= ftset.istart && i < ftset.iend;
        fvec[i] = inside ? ftset.logI[i] - ftset.logIRF[i] : 0;
    }
    return 0;
}
