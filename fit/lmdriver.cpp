#include "fit/fitdrivers.h"
#include "fit/fitmsg.h"
#include "fit/fitproblem.h"

int runLMfit(int* npar) {
    int nfree = countfree();
    if (nfree == 0) return LM_NOPAR;
    if (nfree > MAX_PAR) return FIT_TOOMANYPAR;
    for (LMparcon& c : LMpar)
        c = LMparcon{};
    startpars();
    for (int i = 0; i < NP; i++) {
        LMpar[i].bounded[0] = LMpar[i].bounded[1] = 1;
        parlimits(i, &LMpar[i].bound[0], &LMpar[i].bound[1], &LMpar[i].step);
    }
    nfitpt = collectpoints();
    LMres = LMresult{};
    LMres.parerr = fiterr;
    int status = LMfit(LMresid, nfitpt, NP, fitpar, LMpar, nullptr, nullptr, &LMres);
    *npar = NP;
    setfitpar();
    return status;
}
