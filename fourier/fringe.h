// Fringe extraction of the Fourier page: the analysis window, the Hann taper
// and the two forms of the fringe signal over the refraction-corrected q'.
#pragma once

// The window rule over the points of ftset with the current q_critical:
// qcor[i] = sqrt(q[i]^2 - q_critical^2) (0 where that is not positive);
// istart ends one past the last point below q_min or at or below the
// critical q, iend at the last other point below q_max; nwin = iend - istart
// + 1. The caller sets istart and iend before. Result true when at least two
// points lie in the window (one to carry the fringe, one to end it).
bool ftwindow();

// Weight of point j of the window in the Hann taper; 0 at istart.
double fttaper(int j);

// "R*Q^4": fringe[j] = (I[j] - I[iend-1]) qcor[j]^4 w(j) inside the window,
// 0 elsewhere; nothing is fitted. msg (MSG_LEN characters) gets "--->OK".
// Result FT_OK, or FT_REFUSED with the text when the window holds fewer than
// two points (then only qcor and the window have changed).
int calcRQ4(char* msg);

// "(R-RF)*Q^4": fits delta, bdratio and rough (delta fixed in Manual mode,
// constant fixed at I[iend-1]) of the background to logI inside the window
// with the bounded Levenberg-Marquardt engine, computes the background once
// with the values the engine left, sets q_critical from delta in Fit mode,
// recomputes qcor and builds fringe[j] = (I[j] - IRF[j]) qcor[j]^4 w(j).
// The engine works on NP = 4, fitpar[0..3], fiterr and nfitpt and leaves its
// values there; the reflectivity fit's other state is not touched. msg gets
// the fit status text (a failed fit still gives a fringe). Result and
// refusal as calcRQ4.
int calcfringe(char* msg);
