/*
 * Builds the fit problem from the records. It lists the free quantities as (kind, owner) pairs,
 * maps each pair to pointers to its value, bounds and step, writes a parameter vector back,
 * recomputes the active curves, and counts the points inside each slot's x window. startpars fills
 * partype, paridx and NP; putpars and parlimits index those arrays, so they assume startpars has
 * run for the current flags.
 */
#include "fit/fitproblem.h"

#include "fit/fitdrivers.h"
#include "fit/fitglobals.h"
#include "model/groups.h"
#include "model/reflectivity.h"
#include "model/slots.h"

#include <cmath>

namespace {

// Number of the data-set kinds (x0sift, logI0, BG) and of the layer kinds.
constexpr int NDATAKIND = 3;
// Kinds 0-3: density, thickness, roughness and magnetism, in the order of layerfields.
constexpr int NLAYKIND = 4;

// Calls f(kind, owner) for each free quantity, in list order.
template <class F> void forfree(F f) {
    // Data kinds come first, slot by slot, then the layers of the current model, layer by layer
    // and quantity by quantity. For example, with slot 0 fitting logI0 and BG, layers 1-4 fitting
    // thickness and layer 1 roughness, the order is (5,0), (6,0), (1,1), (2,1), (1,2), (1,3),
    // (1,4), so NP is 7.
    int slots[MAX_FILE];
    int nact = activesets(slots);
    for (int a = 0; a < nact; a++)
        for (int q = 0; q < NDATAKIND; q++)
            if (datasets[slots[a]].fitflag[q] > 0) f(PAR_X0SIFT + q, slots[a]);
    // Layers come only from the current slot's model even in multifit; putpars spreads them to the
    // other models.
    const model& m = models[curdata];
    for (int k = 0; k < m.nlay; k++)
        for (int q = 0; q < NLAYKIND; q++)
            if (m.inlay[k].fitflag[q] > 0 && !(q == PAR_THICK && k == 0)) f(q, k);
}

struct parfields {
    double* value;
    double* lo;
    double* hi;
    double* step;
};

// The default branch also takes any kind outside 0-2, mapping it to magnetism.
parfields layerfields(layer& l, int kind) {
    switch (kind) {
    case PAR_DENS:
        return {&l.dens, &l.dens_min, &l.dens_max, &l.step[0]};
    case PAR_THICK:
        return {&l.thick, &l.thick_min, &l.thick_max, &l.step[1]};
    case PAR_SIG:
        return {&l.sig, &l.sig_min, &l.sig_max, &l.step[2]};
    default:
        return {&l.mag, &l.mag_min, &l.mag_max, &l.step[3]};
    }
}

// The step index is kind - PAR_X0SIFT; the default branch takes BG and any other value.
parfields datafields(data& d, int kind) {
    switch (kind) {
    case PAR_X0SIFT:
        return {&d.x0sift, &d.x0sift_min, &d.x0sift_max, &d.step[0]};
    case PAR_LOGI0:
        return {&d.logI0, &d.logI0_min, &d.logI0_max, &d.step[1]};
    default:
        return {&d.BG, &d.BG_min, &d.BG_max, &d.step[2]};
    }
}

// Relies on every data kind being numbered above every layer kind.
bool isdatakind(int kind) {
    return kind >= PAR_X0SIFT;
}

// The fields of (kind, owner) in r; a layer quantity in the model of slot m.
parfields fieldsof(const fitrecords& r, int kind, int owner, int m) {
    // The owner is a slot index for data kinds and a layer index for layer kinds; m is used only
    // for layers.
    if (isdatakind(kind)) return datafields(*r.sets[owner], kind);
    return layerfields(r.models[m]->inlay[owner], kind);
}

} // namespace

// Points every slot at the global tables. A null w serves only for reading fields, since
// recomputesets dereferences r.work.
fitrecords tablerecords(curvework* w) {
    fitrecords r;
    for (int s = 0; s < MAX_FILE; s++) {
        r.sets[s] = &datasets[s];
        r.models[s] = &models[s];
        r.links[s] = &links[s];
    }
    r.work = w;
    return r;
}

// The slots array needs room for MAX_FILE entries. In multifit with ndata of 0 the function
// returns 0.
int activesets(int* slots) {
    if (multifit == 0) {
        slots[0] = curdata;
        return 1;
    }
    for (int s = 0; s < ndata; s++)
        slots[s] = s;
    return ndata;
}

int countfree() {
    int n = 0;
    forfree([&n](int, int) { n++; });
    return n;
}

// Start values are read from the current slot's model, then copied to fitpar0 so the last start
// can be recovered.
void startpars() {
    const fitrecords tables = tablerecords(nullptr);
    int n = 0;
    forfree([&n, &tables](int kind, int owner) {
        partype[n] = kind;
        paridx[n] = owner;
        fitpar[n] = *fieldsof(tables, kind, owner, curdata).value;
        n++;
    });
    NP = n;
    for (int i = 0; i < NP; i++)
        fitpar0[i] = fitpar[i];
    npar0 = NP;
}

// Reads the bounds and step as they stand in the tables at call time, not as they stood at
// startpars.
void parlimits(int i, double* lo, double* hi, double* step) {
    parfields f = fieldsof(tablerecords(nullptr), partype[i], paridx[i], curdata);
    *lo = *f.lo;
    *hi = *f.hi;
    *step = *f.step;
}

// Every slot is cleared first, so inactive slots keep 0 points; fitstart stays 0 when a slot has
// no point in range.
int collectpoints() {
    for (int s = 0; s < MAX_FILE; s++)
        fitstart[s] = fitnum[s] = 0;
    int slots[MAX_FILE];
    int nact = activesets(slots);
    int total = 0;
    for (int a = 0; a < nact; a++) {
        int s = slots[a];
        int first, last;
        fitnum[s] = countrange(s, &first, &last);
        if (fitnum[s] > 0) fitstart[s] = first;
        total += fitnum[s];
    }
    return total;
}

void putpars(const fitrecords& r, const double* v, int n) {
    for (int i = 0; i < n; i++) {
        // A shared layer value goes into the model of every loaded slot, while a data kind goes
        // only to its owning slot.
        if (isdatakind(partype[i]) || multifit == 0) {
            *fieldsof(r, partype[i], paridx[i], curdata).value = v[i];
        } else {
            for (int m = 0; m < ndata; m++)
                *fieldsof(r, partype[i], paridx[i], m).value = v[i];
        }
    }
}

void (*modelstep)(fitrecords& r) = recomputesets;

void recomputesets(fitrecords& r) {
    int slots[MAX_FILE];
    int nact = activesets(slots);
    char msg[MSG_LEN];
    // setlayall must come before calcrefl for each slot. All slots share r.work, so concurrent
    // calls need separate records.
    for (int a = 0; a < nact; a++) {
        const int s = slots[a];
        setlayall(*r.models[s], *r.links[s], *r.sets[s]);
        calcrefl(*r.sets[s], *r.models[s], 0, msg, *r.work);
    }
}

// At most m values are written; any further fitted points are dropped, and entries past the count
// are left as they were.
void scaledresids(const fitrecords& r, int m, double* fvec) {
    int i = 0;
    forfitted([&](int s, int j) {
        if (i < m) fvec[i++] = scaledresid(*r.sets[s], j);
    });
}

float absresidsum(const fitrecords& r) {
    // Each term is formed in double and added to a single-precision sum.
    float sum = 0;
    forfitted([&](int s, int j) {
        sum = static_cast<float>(sum + std::fabs(scaledresid(*r.sets[s], j)));
    });
    return sum;
}

// The window is inclusive at both ends. For example, x = {1, 2, 3, 4} with xmin 2 and xmax 3 gives
// count 2, first 1 and last 2.
int countrange(int s, int* first, int* last) {
    const data& d = datasets[s];
    *first = 1000000;
    *last = -1000000;
    int count = 0;
    for (int j = 0; j < d.npt; j++) {
        if (d.xmin <= d.x[j] && d.x[j] <= d.xmax) {
            count++;
            if (j < *first) *first = j;
            if (j > *last) *last = j;
        }
    }
    return count;
}
