// The fit's own globals: the parameter list of the last set-up, its start
// values, the fitted points and the engine records.
#pragma once

#include "fit/lmfit.h"
#include "model/records.h"

// Kinds of fit parameters (partype); the owner (paridx) of kinds 0-3 is an
// input entry of a model, of kinds 4-6 a data-set slot. A layer's kind is its
// quantity's place, so the magnetism's is MAG_QUANTITY (3).
constexpr int PAR_DENS = 0;
constexpr int PAR_THICK = 1;
constexpr int PAR_SIG = 2;
constexpr int PAR_X0SIFT = 4;
constexpr int PAR_LOGI0 = 5;
constexpr int PAR_BG = 6;

extern int NP;                  // parameters of the last set-up
extern double fitpar[MAX_PAR];  // start values before a run, best values after it
extern double fitpar0[MAX_PAR]; // start values of the last fit that ran
extern int npar0;               // entries of fitpar0; 0 = nothing to recover
extern double fiterr[MAX_PAR];  // 1-sigma errors of the last LM fit
extern int partype[MAX_PAR];
extern int paridx[MAX_PAR];
extern int fitstart[MAX_FILE]; // per slot: first fitted point
extern int fitnum[MAX_FILE];   // per slot: number of fitted points
extern int nfitpt;             // residuals of the last LM set-up
extern int multifit;           // 0: the current slot; 1: all loaded slots, layers shared
extern LMparcon LMpar[MAX_PAR];
extern LMresult LMres;

// Every global of the fits (these, the search's tables, the random generator
// and the hooks for the search's clock and the model step) back to its state
// at program start, so that one fit leaves
// nothing behind for the next test in the same process.
void resetfitglobals();
