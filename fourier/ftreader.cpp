// The Fourier page's reader and its estimates of the background model.
#include "fourier/ftreader.h"

#include <cmath>

#include "fourier/ftdata.h"
#include "fourier/widened.h"
#include "model/datafile.h"
#include "model/slots.h"
#include "model/status.h"
#include "platform/paths.h"
#include "platform/textutil.h"

namespace {

// The curve as read and converted, before it replaces the record's.
struct ftcurve {
    int npt = 0;
    double x[MAX_DATA], I[MAX_DATA], logI[MAX_DATA], q[MAX_DATA];
    double y[MAX_DATA]; // the file's intensity column as it stands
};

// theta (degrees) and q of every point from the file's abscissa.
int convertaxis(ftcurve& c, char* msg) {
    const double lamda = ftset.lamda;
    for (int j = 0; j < c.npt; ++j) {
        const double x = c.x[j];
        if (ftset.xaxis == 0 || ftset.xaxis == 1) {
            const double theta = ftset.xaxis == 0 ? x : 0.5 * x;
            c.x[j] = theta;
            c.q[j] = 4 * M_PI * std::sin(theta * deg2rad) / lamda;
            if (!std::isfinite(c.q[j])) {
                setmsg(msg, formatstr("--->Error lamda=%g out of range", lamda));
                return FT_REFUSED;
            }
            continue;
        }
        const double s = x * lamda / (4 * M_PI);
        if (std::fabs(s) > 1) {
            setmsg(msg, formatstr("--->Error q=%s beyond 4pi/lamda", generalfloat(x).c_str()));
            return FT_REFUSED;
        }
        c.q[j] = x;
        c.x[j] = std::asin(s) * rad2deg;
    }
    return FT_OK;
}

// I and logI from the intensity column: log data as 10^y; linear data with a
// point at or below 0 get every point below 12 decades under the maximum
// raised to that floor.
void convertintensity(ftcurve& c, double ymax, double ymin) {
    const bool floored = ftset.linlog == 0 && ymin <= 0;
    const double floor = floored ? std::pow(10.0, std::log10(ymax) - 12) : 0;
    for (int j = 0; j < c.npt; ++j) {
        if (ftset.linlog == 1) {
            c.I[j] = std::pow(10.0, c.y[j]);
            c.logI[j] = c.y[j];
            continue;
        }
        const double y = floored && c.y[j] < floor ? floor : c.y[j];
        c.I[j] = y;
        c.logI[j] = std::log10(y);
    }
}

// The point before the first one after imax at or below half of I[imax],
// or FT_REFUSED with the text when the curve has no such edge.
int halfpoint(const ftcurve& c, int imax, int& ihalf, char* msg) {
    const double half = c.I[imax] / 2;
    bool above = false;
    int fall = -1;
    for (int j = imax + 1; j < c.npt; ++j) {
        if (c.I[j] > half)
            above = true;
        else if (fall < 0)
            fall = j;
    }
    if (!above) {
        setmsg(msg, "--->Error, no point above half the maximum after it");
        return FT_REFUSED;
    }
    if (fall < 0) {
        setmsg(msg, "--->Error, the curve stays above half the maximum");
        return FT_REFUSED;
    }
    ihalf = fall - 1;
    return FT_OK;
}

// The angle where the curve crosses half of I[imax] between ihalf and
// ihalf + 1, and the critical q of that angle; FT_REFUSED with the text when
// that q lies beyond the double range.
int halfangle(const ftcurve& c, int imax, int ihalf, double& thalf, double& qc, char* msg) {
    const double half = c.I[imax] / 2;
    const double x0 = c.x[ihalf], x1 = c.x[ihalf + 1];
    const double t = (half - c.I[ihalf]) / (c.I[ihalf + 1] - c.I[ihalf]);
    thalf = widened([&](auto real) {
        using Real = decltype(real);
        return x0 + t * (Real(x1) - x0);
    });
    qc = widened([&](auto real) {
        using Real = decltype(real);
        return 4 * M_PI * Real(thalf) * deg2rad / ftset.lamda;
    });
    if (std::isfinite(qc)) return FT_OK;
    setmsg(msg, "--->Error q_critical out of range");
    return FT_REFUSED;
}

// Replaces the record's curve and start values by those of c.
void commit(const std::string& path, const ftcurve& c, int imax, double thalf, double qc) {
    ftset.fname = path;
    ftset.npt = c.npt;
    for (int j = 0; j < c.npt; ++j) {
        ftset.x[j] = c.x[j];
        ftset.I[j] = c.I[j];
        ftset.logI[j] = c.logI[j];
        ftset.q[j] = c.q[j];
    }
    ftset.qfirst = ftset.q_min = c.q[0];
    ftset.qlast = ftset.q_max = c.q[c.npt - 1];
    ftset.I0 = c.I[imax];
    ftset.rough = 5.0;
    ftset.constant = c.I[c.npt - 1];
    // Beyond the double range only for angles no curve has; FT refuses it then.
    ftset.delta = widened([thalf](auto real) {
        using Real = decltype(real);
        return std::pow(Real(thalf) * deg2rad, 2) / 2;
    });
    ftset.q_critical = qc;
    ftset.bdratio = 0.001;
    ftset.istart = 0;
    ftset.iend = c.npt - 1;
}

} // namespace

int readftdata(const std::string& path, char* msg) {
    setmsg(msg, "--->OK");
    if (!(ftset.lamda > 0)) {
        setmsg(msg, "--->Error set lamda");
        return FT_REFUSED;
    }
    static ftcurve c;
    if (readpoints(path, c.x, c.y, c.npt, msg) != DATA_OK) return FT_REFUSED;
    if (c.npt == 0) {
        setmsg(msg, "--->Error, no data point in " + extractfilename(path));
        return FT_REFUSED;
    }
    int imax = 0;
    double ymin = c.y[0];
    for (int j = 1; j < c.npt; ++j) {
        if (c.y[j] > c.y[imax]) imax = j;
        if (c.y[j] < ymin) ymin = c.y[j];
    }
    if (ftset.linlog == 1 && c.y[imax] > 20.0) {
        setmsg(msg, "--->Error, Check data y type");
        return FT_REFUSED;
    }
    if (convertaxis(c, msg) != FT_OK) return FT_REFUSED;
    convertintensity(c, c.y[imax], ymin);
    int ihalf = 0;
    if (halfpoint(c, imax, ihalf, msg) != FT_OK) return FT_REFUSED;
    double thalf = 0, qc = 0;
    if (halfangle(c, imax, ihalf, thalf, qc, msg) != FT_OK) return FT_REFUSED;
    commit(path, c, imax, thalf, qc);
    return FT_OK;
}
