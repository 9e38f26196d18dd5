// The global tables of the analysis program: six data-set slots with their
// models and ties, the path texts, the line and field buffers of its readers
// and the constants its window sets up. The parameter editor keeps tables of
// its own and links none of these.
#pragma once

#include <string>

#include "model/records.h"

extern data datasets[MAX_FILE];
extern model models[MAX_FILE];
extern linktab links[MAX_FILE];
extern int ndata;   // filled slots, filled in order
extern int curdata; // slot shown in the window

extern std::string curfname;      // file being read (parameter file, then each material file)
extern std::string parpath;       // parameter-file path of the open dialog or the template
extern std::string datafile;      // data-file name of parameter-file line 9
extern std::string pardir;        // folder of the parameter file, with trailing '/'
extern std::string ftfile, ftdir; // the Fourier page's data file and its folder

extern char gbuf[GBUF_LEN];      // line buffer of the material and data readers
extern std::string tok[MAX_TOK]; // field table filled by splitline

extern Complex ci;       // (0, 1)
extern Complex nambient; // ambient index: (0, 0) until the window sets (1, 0)
extern double deg2rad;   // pi/180 once the window is constructed
extern double rad2deg;   // 180/pi once the window is constructed
extern bool RFflag;      // the "R/Rf'" view is on

// Unit start-up: every slot empty (texts empty, numbers zero), the path
// texts empty, ci = (0, 1), nambient = (0, 0).
void initglobals();
// Unit shut-down: releases the path texts and the slots.
void freeglobals();
