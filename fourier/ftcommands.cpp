// Cores of the Fourier page's commands.
#include "fourier/ftcommands.h"

#include <cmath>
#include <functional>

#include "fourier/fringe.h"
#include "fourier/ftdata.h"
#include "fourier/ftfile.h"
#include "fourier/ftrange.h"
#include "fourier/ftreader.h"
#include "fourier/transforms.h"
#include "fourier/widened.h"
#include "platform/convert.h"
#include "platform/finite.h"
#include "platform/textutil.h"

namespace {

// The rounded constants of the page: 1/(4 pi) for delta from a typed critical
// q, 4 pi sqrt(2) for the critical q shown after a pre-fit, and the factor
// from delta lamda^-2 to a mass density in g/cm3.
constexpr double QC_TO_DELTA = 0.07958;
constexpr double DELTA_TO_QC = 17.7715;
constexpr double DELTA_TO_DENS = 0.8228e6;

int refuse(ftshown& shown, const std::string& text) {
    shown.status = text;
    return FT_REFUSED;
}

std::string fixed8(double v) {
    return formatstr("%.8f", v);
}

// A step refused, or stopped by a text that does not convert, leaves the
// record as the last accepted run or load left it: Save FT and the next run's
// pre-fit must not mix that step with parts of this one.
int unlessrefused(const std::function<int()>& step) {
    static FTdata kept; // too large for the stack; steps come from the window's thread alone
    kept = ftset;
    int result;
    try {
        result = step();
    } catch (...) {
        ftset = kept;
        throw;
    }
    if (result != FT_OK) ftset = kept;
    return result;
}

} // namespace

int ftload(const std::string& path, double lamda, char* msg) {
    return unlessrefused([&] {
        ftset.lamda = lamda;
        return readftdata(path, msg);
    });
}

namespace {

// The run itself, in the record as it goes, since the pre-fit's residual
// function and the transforms work on ftset.
int runft(const ftedits& in, ftshown& shown) {
    if (ftset.npt < 2) return refuse(shown, "--->Error, fewer than two points in the q window");
    ftset.istart = 0;
    ftset.iend = ftset.npt - 1;
    if (ftset.qarea == 1) {
        ftset.q_min = strtofloat(in.qmin);
        ftset.q_max = strtofloat(in.qmax);
    } else {
        ftset.q_min = ftset.qfirst;
        ftset.q_max = ftset.qlast;
        shown.window = true;
        shown.qmin = fixed8(ftset.q_min);
        shown.qmax = fixed8(ftset.q_max);
    }
    if (ftset.qcmode == 1) {
        ftset.q_critical = strtofloat(in.qcritical);
        ftset.delta = widened([](auto real) {
            using Real = decltype(real);
            return std::pow(QC_TO_DELTA * Real(ftset.lamda) * ftset.q_critical, 2) * 0.5;
        });
    }
    ftset.constant = ftset.I[ftset.iend - 1];
    const double dmax = strtofloat(in.dmax);
    const int nbin = strtoint(in.binno);
    if (nbin < 1 || nbin > MAX_DATA) return refuse(shown, "--->Error, Bin_No must be 1 to 2000");
    if (!(dmax > 0)) return refuse(shown, "--->Error, d_max must be above 0");
    char msg[MSG_LEN];
    const int fringed = ftset.fringetype == 0 ? calcRQ4(msg) : calcfringe(msg);
    shown.status = msg;
    if (fringed != FT_OK) return FT_REFUSED;
    const std::string fringebad = fringeoutofrange();
    if (!fringebad.empty()) return refuse(shown, fringebad);
    double dens = 0;
    if (ftset.fringetype == 1) {
        dens = widened([](auto real) {
            using Real = decltype(real);
            const Real lamda = ftset.lamda;
            return Real(ftset.delta) * DELTA_TO_DENS / (lamda * lamda);
        });
        if (!std::isfinite(dens)) return refuse(shown, "--->Error density out of range");
        if (ftset.qcmode == 0)
            ftset.q_critical = widened([](auto real) {
                using Real = decltype(real);
                return std::sqrt(Real(ftset.delta)) * DELTA_TO_QC / ftset.lamda;
            });
    }
    if (!std::isfinite(ftset.q_critical)) return refuse(shown, "--->Error q_critical out of range");
    ftset.d_max = dmax;
    ftset.dstep = dmax / nbin;
    ftset.dfirst = ftset.dstep;
    ftset.Bin_No = nbin;
    char tmsg[MSG_LEN];
    if (ftset.transform == 0)
        DFTcalc(tmsg);
    else
        WAVcalc(tmsg);
    const std::string binsbad = binsoutofrange(ftset, ftset.transform);
    if (!binsbad.empty()) return refuse(shown, binsbad);
    if (ftset.fringetype == 1) {
        shown.prefit = true;
        shown.dens = formatstr("%.3f", dens);
        shown.rough = formatstr("%.3f", ftset.rough);
    }
    if (ftset.qcmode == 0) {
        shown.critical = true;
        shown.qcritical = fixed8(ftset.q_critical);
    }
    ftset.fttransform = ftset.transform;
    ftset.ftdone = 1;
    return FT_OK;
}

} // namespace

int ftcommand(const ftedits& in, ftshown& shown) {
    return unlessrefused([&] { return runft(in, shown); });
}

int ftsave(std::string& msg) {
    if (ftset.ftdone == 0) return FT_NOTHING;
    const std::string name = ftfilename(ftset.fname);
    if (name == ftset.fname) {
        msg = "--->Error, the FT file would replace the data file " + name;
        return FT_REFUSED;
    }
    std::string reason;
    const int written = writeftfile(name, &reason);
    if (written == FTFILE_NOTFINITE) {
        msg = NOTFINITE_MSG;
        return FT_REFUSED;
    }
    if (written == FTFILE_NOCREATE) {
        msg = withreason("--->Error, cant create " + name, reason);
        return FT_REFUSED;
    }
    if (written == FTFILE_NOCLOSE) {
        msg = withreason("--->Error, cant write all of " + name, reason);
        return FT_REFUSED;
    }
    msg = name;
    return FT_OK;
}
