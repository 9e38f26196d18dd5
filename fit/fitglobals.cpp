#include "fit/fitglobals.h"

int NP;
double fitpar[MAX_PAR];
double fitpar0[MAX_PAR];
int npar0;
double fiterr[MAX_PAR];
int partype[MAX_PAR];
int paridx[MAX_PAR];
int fitstart[MAX_FILE];
int fitnum[MAX_FILE];
int nfitpt;
int multifit;
LMparcon LMpar[MAX_PAR];
LMresult LMres;
