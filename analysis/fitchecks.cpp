/*
 * Holds the checks that Fit and Multi Fit run first, the undo of Recov, and the test of whether a
 * slot holds data. Each check returns at its first fault.
 */
#include "analysis/fitchecks.h"

#include "fit/fitdrivers.h"
#include "fit/fitglobals.h"
#include "model/groups.h"
#include "model/slots.h"
#include "platform/textutil.h"

std::string mfitslotcheck() {
    if (ndata < 2) return "Error->Mfit needs multi data ";
    if (curdata >= ndata) return "Error->Mfit current data not loaded ";
    return "";
}

std::string mfitmodelcheck() {
    const model& m0 = models[0];
    for (int s = 1; s < ndata; s++) {
        const model& m = models[s];
        if (m.nlay != m0.nlay) return "Error->nlay is not same ";
        if (m.nglay != m0.nglay) return "Error->nglay is not same ";
        if (m.layall != m0.layall) return "Error->layall is not same ";
    }
    return "";
}

std::string stackcheck(bool multi) {
    // A single fit covers curdata only; Multi Fit covers every counted slot from 0 to ndata - 1.
    int first = multi ? 0 : curdata, last = multi ? ndata - 1 : curdata;
    for (int s = first; s <= last; s++) {
        char msg[MSG_LEN] = "";
        if (setlayall(s, msg) != 0) return msg;
        // A stack that setlayall builds without error but that holds no layer is still refused.
        if (models[s].layall < 1) return formatstr("--->Error no layer stack in File %d ", s + 1);
    }
    return "";
}

bool recovstart() {
    // npar0 is zero after a load, a template or a slot switch, so start values from one slot's fit
    // never reach another.
    if (npar0 == 0) return false;
    NP = npar0;
    for (int i = 0; i < NP; i++)
        fitpar[i] = fitpar0[i];
    setfitpar();
    return true;
}

bool slotloaded(int s) {
    // With ndata 0 and a template in slot 0 holding entries, slot 0 counts as loaded.
    return s < ndata || (ndata == 0 && s == 0 && models[0].nlay > 0);
}
