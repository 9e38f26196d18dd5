#include "fit/fitdrivers.h"
#include "fit/fitmsg.h"
#include "fit/fitproblem.h"
#include "fit/fitworkers.h"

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
    // The engine's defaults, with the Jacobian's columns on the fit's workers
    // and the curve of each of its other calls shared out among them.
    fitworkers& team = fitteam();
    team.refresh();
    LMconfig config;
    config.workers = &team.lmworkers();
    int status = LMfit(recordsresid, nfitpt, NP, fitpar, LMpar, &config, &team.serial(), &LMres);
    *npar = NP;
    setfitpar();
    return status;
}
