// The Fourier page's own curve and everything derived from it: the record
// type and its single instance, independent of the six data-set slots.
#pragma once

#include <string>

#include "model/records.h"

// Wavelet scales of the Mexican-hat transform.
constexpr int FT_NSCALE = 4;

struct FTdata {
    std::string fname; // data file of the curve read last; "Save FT" derives its name from it
    int linlog = 0;    // y column: 0 linear, 1 log10 (RG0)
    int xaxis = 0;     // x column: 0 theta (deg), 1 2theta (deg), 2 q (1/Angstrom) (RG1)
    int qarea = 0;     // q window: 0 the data's range, 1 Edit11/Edit12 (RG3)
    int qcmode = 0;    // critical q: 0 from the fitted delta, 1 Edit13 with delta fixed (RG4)
    double lamda = 0;  // wavelength, Angstrom
    int transform = 0; // 0 discrete Fourier transform, 1 Mexican-hat wavelet (RG2)
    int npt = 0;       // points, 0 .. MAX_DATA
    double q_min = 0, q_max = 0;  // analysis window, 1/Angstrom
    double q_critical = 0;        // 1/Angstrom
    double qfirst = 0, qlast = 0; // q of the first and the last point
    double delta = 0;             // background model: index 1 - delta + i beta
    double bdratio = 0;           // beta / delta
    double I0 = 0;                // intensity scale
    double rough = 0;             // roughness, Angstrom
    double constant = 0;          // additive constant
    int fringetype = 0;           // 0 "R*Q^4", 1 "(R-RF)*Q^4" (RG5)
    int istart = 0, iend = 0;     // points istart .. iend-1 carry the fringe signal
    int nwin = 0;                 // iend - istart + 1, the taper's length
    int ftdone = 0;               // 1 after an FT run; "Save FT" writes only then
    int fttransform = 0;          // the transform of that run, whose table "Save FT" writes
    double dfirst = 0;            // first thickness of the grid (= dstep), Angstrom
    double d_max = 0;             // largest thickness, Angstrom (Edit15)
    double dstep = 0;             // d_max / Bin_No
    double Bin_No = 0;            // thickness bins, a whole number held as a double (Edit16)
    double x[MAX_DATA] = {};      // theta of each point, degrees
    double I[MAX_DATA] = {};      // intensity, linear
    double logI[MAX_DATA] = {};   // log10 of the intensity
    double IRF[MAX_DATA] = {};    // background curve, linear
    double logIRF[MAX_DATA] = {}; // log10 of the background curve
    double q[MAX_DATA] = {};      // 1/Angstrom
    double qcor[MAX_DATA] = {};   // refraction-corrected q'
    double fringe[MAX_DATA] = {}; // tapered fringe signal
    double dgrid[MAX_DATA] = {};  // thickness of each bin, Angstrom
    double ftamp[MAX_DATA] = {};  // DFT amplitude of each bin
    double wavamp[FT_NSCALE][MAX_DATA] = {}; // wavelet amplitude of each bin at each scale
};

// Every field the same: the file name as text, the numbers bit for bit, so
// that a record equals its own copy, NaNs included, and -0 is no 0 (Save FT
// writes the two apart).
bool operator==(const FTdata& a, const FTdata& b);

// The page's record, alive for the whole run.
extern FTdata ftset;

// Start-up state: zero-filled, fname empty. The analysis program calls it at
// start, after initglobals.
void resetftdata();
