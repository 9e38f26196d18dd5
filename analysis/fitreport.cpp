/*
 * Builds the text lines that a finished fit appends to its report, from what the drivers left in
 * LMres, fitpar, fiterr and NP. chi2line calls calcchi2 when the report is built, so its figures
 * follow the curves as they stand at that moment, not the fit's own figures.
 */
#include "analysis/fitreport.h"

#include "fit/fitdrivers.h"
#include "fit/fitglobals.h"
#include "platform/textutil.h"

int elapsedsec(uint32_t t0, uint32_t t1) {
    // Unsigned subtraction wraps: t0 = 4294967000 and t1 = 704 give 1000 ms, so 1 second.
    return static_cast<int>((t1 - t0) / 1000u);
}

namespace {

// chi2 and L1 of the fitted points; Multi Fit calls the L1 norm "dif".
std::string chi2line(bool multi) {
    float L1 = 0;
    float chi2 = calcchi2(&L1);
    return formatstr(multi ? "chi2: %f   dif: %f \n" : "chi2: %f   L1_norm: %f \n",
                     static_cast<double>(chi2), static_cast<double>(L1));
}

} // namespace

std::vector<std::string> lmreport(int sec, bool multi) {
    std::vector<std::string> lines = {
        formatstr("---> LM Fit end chi2 = %-10.4f(%d DOF)\n", LMres.chi2, LMres.npts - LMres.nfree),
        formatstr("Elapsed time(sec) = %d \n", sec),
        chi2line(multi),
        formatstr("NPAR = %d\n", LMres.npar),
        formatstr("NFREE = %d\n", LMres.nfree),
        formatstr("NPEGGED = %d\n", LMres.npegged),
        formatstr("NITER = %d\n", LMres.niter),
        formatstr("NFEV = %d\n", LMres.nfev),
    };
    for (int i = 0; i < NP; i++)
        lines.push_back(formatstr("P[%d] = %f +/- %f\n", i, fitpar[i], fiterr[i]));
    return lines;
}

std::vector<std::string> gareport(const std::string& when, int popul, int gene, int sec,
                                  bool multi) {
    std::vector<std::string> lines = {
        formatstr("---> GA Fit end    %s \n", when.c_str()),
        formatstr("popul %d, gene %d, Elapsed time(sec)= %d\n", popul, gene, sec),
        chi2line(multi),
    };
    for (int i = 0; i < NP; i++)
        lines.push_back(formatstr("P[%d] = %f \n", i, fitpar[i]));
    return lines;
}
