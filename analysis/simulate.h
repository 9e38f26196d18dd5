// The model curve of a slot from its records, and what the plots take from it.
#pragma once

#include <vector>

#include "model/records.h"

// Points of the last density profile the window drew (calcprof's count).
extern int nprof;

// The curve of slot s from its unrolled stack: calcrefl without touching the
// measured arrays, then in the "R/Rf'" view the reference curve, whose status
// replaces calcrefl's. Result 0 with "--->OK" in msg (MSG_LEN characters),
// else the failing step's result and text.
int calcmodel(int s, char* msg);

struct curvepoint {
    double x;     // as read, not shifted by x0sift
    double meas;  // logI, or logI - logIRF in the "R/Rf'" view
    double model; // logIcal, or logIcal - logIRF
};

// The points of data set s in index order: those from the first to the last
// index inside the x window (all between them, when x is not increasing), or
// every point; none when no point lies inside.
std::vector<curvepoint> curvepoints(int s, bool window);

// calcprof for slot s, with its count kept in nprof.
int refreshprofile(int s);
