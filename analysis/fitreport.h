// The lines a finished fit appends to the fit report, from the fit state as
// the driver left it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Whole seconds, truncated, from tick count t0 to tick count t1 of the
// millisecond counter, which wraps at 2^32: a fit across the wrap still
// lasts t1 - t0 milliseconds.
int elapsedsec(uint32_t t0, uint32_t t1);

// The report of a Levenberg-Marquardt fit that took sec seconds: the engine's
// figures (LMres), chi2 and L1 of the curves as they stand, and every
// parameter with its error. multi selects Multi Fit's wording of the third line.
std::vector<std::string> lmreport(int sec, bool multi);

// The report of a search run of popul members over gene generations, ended at
// the date-time text when: chi2 and L1 of the curves as they stand, and every
// parameter.
std::vector<std::string> gareport(const std::string& when, int popul, int gene, int sec,
                                  bool multi);
