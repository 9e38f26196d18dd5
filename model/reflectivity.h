// The model reflectivity curve of one data set of the analysis program.
#pragma once

#include "model/curve.h"

// Computes the model curve of d from m.exlay (indices already set by
// setlayall) for every point of d: transfer through the stack with
// Nevot-Croce roughness, divergence smearing, scale 10^logI0, background BG,
// floored at 10^(logI0 - 20). Writes Ical and logIcal of points 0 .. npt-1 and,
// when simflag is not 0, also I and logI, so the model becomes the measured curve.
// msg (MSG_LEN characters) gets "--->OK", or a warning when a q point has no
// angle (it is computed at 90 degrees). Result 0; -1 with the error in msg
// when lamda is not above 0 (the curve is then the one of an empty stack) or
// a value is out of range (the curve is left as it was; see stackcurve).
// w is the caller's scratch; calls on different records and scratches may
// run at the same time.
int calcrefl(data& d, const model& m, int simflag, char* msg, curvework& w);

// The same for slot s of the analysis program's tables.
int calcrefl(int s, int simflag, char* msg);
