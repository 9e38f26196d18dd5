/*
 * Wraps readparam, checkparam and writeparam for one slot of the shared models and datasets
 * arrays, and resets the globals that count slots and fitted points, which clearslots also calls
 * after emptying each loaded slot's layer counts.
 */
#include "analysis/slotstate.h"

#include "analysis/fitchecks.h"
#include "fit/fitglobals.h"
#include "model/paramfile.h"
#include "model/paramwriter.h"
#include "model/slots.h"
#include "platform/paths.h"
#include "platform/textutil.h"

std::string templatepath() {
    return programdir() + "template/template.par";
}

int loadslot(int s, const std::string& path, char* msg) {
    models[s].parfile = path;
    return readparam(s, msg);
}

void resetslotcounters() {
    ndata = 0;
    curdata = 0;
    npar0 = 0;
    for (int k = 0; k < MAX_FILE; ++k) {
        fitstart[k] = 0;
        fitnum[k] = 0;
    }
}

int checkslot(int s, char* msg) {
    return checkparam(datasets[s], models[s], msg);
}

std::string saveslot(int s, const std::string& path) {
    std::string why;
    const int r = writeparam(s, path, &why);
    // A positive result returns writeparam's reason unchanged; a negative one puts the path before
    // it.
    if (r > 0) return why;
    if (r != 0) return withreason("--->Error write file " + path, why);
    return "";
}

void clearslots() {
    for (int k = 0; k < MAX_FILE; ++k) {
        if (!slotloaded(k)) continue;
        models[k].nlay = 0;
        models[k].nglay = 0;
        models[k].layall = 0;
    }
    resetslotcounters();
}
