// The global tables of the analysis program and their start-up and shut-down.
#include "model/slots.h"

data datasets[MAX_FILE];
model models[MAX_FILE];
linktab links[MAX_FILE];
int ndata = 0;
int curdata = 0;

std::string curfname, parpath, datafile, pardir, ftfile, ftdir;

char gbuf[GBUF_LEN];
std::string tok[MAX_TOK];

Complex ci(0, 1);
Complex nambient(0, 0);
double deg2rad = 0.017453292519943295;
double rad2deg = 57.29577951308232;
bool RFflag = false;

namespace {

// The tables are too large for temporaries on the stack; one empty record of
// each kind serves as the source of every reset.
const data emptydata{};
const model emptymodel{};
const linktab emptylinks{};

void clearpaths() {
    ftdir.clear();
    ftfile.clear();
    pardir.clear();
    datafile.clear();
    parpath.clear();
    curfname.clear();
}

} // namespace

void initglobals() {
    for (int k = 0; k < MAX_FILE; ++k) {
        datasets[k] = emptydata;
        models[k] = emptymodel;
        links[k] = emptylinks;
    }
    ndata = 0;
    curdata = 0;
    clearpaths();
    gbuf[0] = '\0';
    for (auto& t : tok)
        t.clear();
    ci = Complex(0, 1);
    nambient = Complex(0, 0);
    deg2rad = 0.017453292519943295;
    rad2deg = 57.29577951308232;
    RFflag = false;
}

void freeglobals() {
    clearpaths();
    for (int k = MAX_FILE - 1; k >= 0; --k) {
        models[k] = emptymodel;
        datasets[k] = emptydata;
    }
}
