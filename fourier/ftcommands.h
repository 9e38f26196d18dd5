// Cores of the Fourier page's commands. The window's handlers copy their
// controls into these calls and show what comes back; the record ftset holds
// everything else.
#pragma once

#include <string>

// Result of ftsave besides FT_OK and FT_REFUSED: no FT run to save (no text).
constexpr int FT_NOTHING = 2;

// The reading step of "Template data" and "Load data": readftdata of path at
// the wavelength lamda. A refused read (or a number that does not convert)
// leaves the record whole, its wavelength included, so the points keep the
// wavelength they were converted with. Result and msg as readftdata.
int ftload(const std::string& path, double lamda, char* msg);

// The page's edits that FT reads, as the user typed them.
struct ftedits {
    std::string qmin, qmax;  // Edit11, Edit12: read when qarea is 1 (Manual)
    std::string qcritical;   // Edit13: read when qcmode is 1 (Manual)
    std::string dmax, binno; // Edit15 "d_max (A)", Edit16 "Bin_No"
};

// What FT shows on the page; each group of edits only when its flag is set.
struct ftshown {
    std::string status; // Edit14
    bool window = false;
    std::string qmin, qmax; // Edit11, Edit12: the Auto window
    bool critical = false;
    std::string qcritical; // Edit13: the critical q of Fit mode (Manual keeps what was typed)
    bool prefit = false;
    std::string dens, rough; // Edit17, Edit18: results of the pre-fit
};

// FT: the window (Manual from the edits, Auto from the data), the critical q
// (Manual from Edit13 with delta from it, Fit from the last estimate), the
// thickness grid of Bin_No bins (1 to MAX_DATA) up to d_max (above 0), the
// fringe of fringetype and the transform of transform; an accepted run ends
// done, with its transform in fttransform. Result FT_OK, or FT_REFUSED with
// the reason in shown.status: fewer than two points in the window, a grid out
// of range, or a result (a background field, the background, the fringe, the
// density, the critical q, the grid or an amplitude) whose value lies beyond
// the double range; the edits are then shown only as far as the window. A
// text that does not convert raises EConvertError, and shown holds what the
// steps before it set. Neither a refused nor a stopped run changes the
// record: the next run and Save FT see the last accepted run or load whole.
int ftcommand(const ftedits& in, ftshown& shown);

// Save FT: the FT file of the last accepted run beside its data file (ftfilename).
// Result FT_NOTHING without a run, FT_OK with the file's name in msg, or
// FT_REFUSED with the reason: the name is the data file's own, a value to
// write is not a number (no file touched), the file cannot be created, or
// not everything reached it.
int ftsave(std::string& msg);
