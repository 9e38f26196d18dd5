// The FT file writer.
#include "fourier/ftfile.h"

#include <algorithm>

#include "fourier/ftdata.h"
#include "fourier/ftrange.h"
#include "platform/paths.h"
#include "platform/textwriter.h"

// Cuts off the part of fname that extractfileext returns and appends ".FT" to what is left.
std::string ftfilename(const std::string& fname) {
    return fname.substr(0, fname.size() - extractfileext(fname).size()) + ".FT";
}

int writeftfile(const std::string& path, std::string* reason) {
    // Bin_No is held as a double, so it is truncated and clamped to 0 .. MAX_DATA; the loops below
    // then never index past the arrays.
    const int nbin = std::clamp(static_cast<int>(ftset.Bin_No), 0, MAX_DATA);
    // Both checks come before the file is opened, so a value that is not a number leaves no file
    // created or replaced.
    if (!fieldsoutofrange().empty() || !binsoutofrange(ftset, ftset.fttransform).empty())
        return FTFILE_NOTFINITE;
    TextWriter out;
    if (!out.open(path)) {
        if (reason) *reason = out.reason();
        return FTFILE_NOCREATE;
    }
    out.printf(" (Background Shape)  \n");
    out.printf(" I0        = %.3f  \n", ftset.I0);
    out.printf(" rough(A)  = %.3f  \n", ftset.rough);
    out.printf(" constant  = %.3f  \n", ftset.constant);
    out.printf(" delta     = %e  \n", ftset.delta);
    out.printf(" beta      = %e  \n", ftset.bdratio * ftset.delta);
    out.printf("\n");
    out.printf(" (Fourier Transformed Thickness) \n");
    out.printf("    d(A)        Int(FT)  \n");
    if (ftset.fttransform == 0) {
        for (int b = 0; b < nbin; ++b)
            out.printf("%12.2f  %e\n", ftset.dgrid[b], ftset.ftamp[b]);
    } else {
        // The wavelet table starts at bin 1, one row fewer than the DFT table.
        for (int b = 1; b < nbin; ++b)
            out.printf("%12.2f  %e  %e  %e  %e \n", ftset.dgrid[b], ftset.wavamp[0][b],
                       ftset.wavamp[1][b], ftset.wavamp[2][b], ftset.wavamp[3][b]);
    }
    // A failed close means not everything reached the file; reason then gets the writer's own
    // text.
    if (out.close()) return FTFILE_OK;
    if (reason) *reason = out.reason();
    return FTFILE_NOCLOSE;
}
