// The data-file reader, the simulation grid and the point uncertainties.
#include "model/datafile.h"

#include <cmath>

#include "model/fresnel.h"
#include "model/reflectivity.h"
#include "model/slots.h"
#include "model/status.h"
#include "model/textlines.h"
#include "platform/convert.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "platform/textutil.h"

namespace {

constexpr int SIM_POINTS = 201;

// The glancing angle in degrees, for an abscissa that errdefined accepts.
double thetadeg(const data& d, double x) {
    if (d.xaxis == 0) return x;
    if (d.xaxis == 1) return 0.5 * x;
    return std::asin(x * d.lamda / (4 * M_PI)) * rad2deg;
}

double pointerr(const data& d, double x) {
    const double theta = thetadeg(d, x);
    return 5 * (0.002 * theta * theta + 0.02);
}

// Checks every abscissa before any is stored; result 0, or DATA_REFUSED with
// the text in msg.
int checkaxis(const data& d, const double* x, int npt, char* msg) {
    if (d.xaxis < 0 || d.xaxis > 2) {
        setmsg(msg, formatstr("--->Error x axis code %d, not 0, 1 or 2", d.xaxis));
        return DATA_REFUSED;
    }
    for (int i = 0; i < npt; ++i) {
        if (!errdefined(d, x[i])) {
            setmsg(msg, formatstr("--->Error q=%s beyond 4pi/lamda", generalfloat(x[i]).c_str()));
            return DATA_REFUSED;
        }
        // an angle whose uncertainty leaves the double range
        if (!std::isfinite(pointerr(d, x[i]))) {
            setmsg(msg, formatstr("--->Error x=%s out of range", generalfloat(x[i]).c_str()));
            return DATA_REFUSED;
        }
    }
    return DATA_OK;
}

// The model curve, and the reference while its view is on, of the points
// just stored. Result DATA_OK, or DATA_NOCURVE with the curve's error in msg;
// a warning of the curve is shown unless the reader has one of its own.
int computecurves(int s, int simflag, char* msg) {
    char curvemsg[MSG_LEN];
    int failed = calcrefl(s, simflag, curvemsg);
    const bool readerok = std::string(msg) == "--->OK";
    if (failed != 0 || (readerok && std::string(curvemsg) != "--->OK")) setmsg(msg, curvemsg);
    if (RFflag && failed == 0 && calcRF(s, curvemsg) != 0) {
        setmsg(msg, curvemsg);
        failed = 1;
    }
    return failed != 0 ? DATA_NOCURVE : DATA_OK;
}

int simulate(int s, char* msg) {
    data& d = datasets[s];
    double x[SIM_POINTS];
    const double step = (d.xmax - d.xmin) / (SIM_POINTS - 1);
    if (!std::isfinite(step)) {
        setmsg(msg, formatstr("--->Error x window %s to %s out of range",
                              generalfloat(d.xmin).c_str(), generalfloat(d.xmax).c_str()));
        return DATA_REFUSED;
    }
    for (int i = 0; i < SIM_POINTS; ++i)
        x[i] = d.xmin + i * step;
    if (checkaxis(d, x, SIM_POINTS, msg) != DATA_OK) return DATA_REFUSED;
    for (int i = 0; i < SIM_POINTS; ++i) {
        d.x[i] = x[i];
        d.sigma[i] = calcerr(s, x[i]);
    }
    d.npt = SIM_POINTS;
    return computecurves(s, 1, msg);
}

} // namespace

bool errdefined(const data& d, double x) {
    if (d.xaxis == 0 || d.xaxis == 1) return true;
    return d.xaxis == 2 && std::fabs(x * d.lamda / (4 * M_PI)) <= 1;
}

int datapoint(const char* line, double& x, double& y) {
    int nf = splitline(line, maxtok, tok);
    if (nf < 2) return nf < 0 ? nf : 0;
    x = strtofloat(tok[0]);
    y = strtofloat(tok[1]);
    if (nf >= 3) strtofloat(tok[2]);
    return 1;
}

double calcerr(int s, double x) {
    return pointerr(datasets[s], x);
}

int readpoints(const std::string& path, double* xs, double* ys, int& count, char* msg) {
    count = 0;
    TextReader in;
    if (!in.open(path)) {
        const bool notregular = in.failure() == openresult::notregular;
        setmsg(msg, notregular ? notregularmsg(path) : "--->Error, cant find data");
        return DATA_NOFILE;
    }
    // Lines without a point count against the limit as well, so that no
    // file, however long, is read past MAX_DATA lines.
    int lineno = 0;
    while (lineno < MAX_DATA && in.gets(gbuf, GBUF_LEN)) {
        ++lineno;
        double x, y;
        int got = datapoint(gbuf, x, y);
        if (got < 0) {
            setmsg(msg, splitmsg(got, formatstr("in data line %d", lineno).c_str()));
            return DATA_REFUSED;
        }
        if (got == 0) continue;
        xs[count] = x;
        ys[count] = y;
        ++count;
    }
    if (lineno == MAX_DATA) setmsg(msg, "--->Warning, MAX_DATA reached");
    return DATA_OK;
}

int readdata(int s, char* msg) {
    setmsg(msg, "--->OK");
    if (models[s].simfit == 0) return simulate(s, msg);
    data& d = datasets[s];
    // The points are collected apart, so a refused file leaves the curve.
    double xs[MAX_DATA], ys[MAX_DATA];
    int count = 0;
    const int read = readpoints(d.fname, xs, ys, count, msg);
    if (read != DATA_OK) return read;
    double ymax = 1e-30, ymin = 1e30;
    for (int i = 0; i < count; ++i) {
        if (ys[i] > ymax) ymax = ys[i];
        if (ys[i] < ymin) ymin = ys[i];
    }
    if (checkaxis(d, xs, count, msg) != DATA_OK) return DATA_REFUSED;
    const double floor = d.linlog == 0 && ymin <= 0 ? ymax * 1e-20 : 0;
    for (int i = 0; i < count; ++i) {
        d.x[i] = xs[i];
        if (d.linlog == 0) {
            double y = ys[i] > 0 ? ys[i] : floor;
            d.I[i] = y;
            d.logI[i] = std::log10(y);
        } else {
            d.I[i] = std::pow(10.0, ys[i]);
            d.logI[i] = ys[i];
        }
        d.sigma[i] = calcerr(s, xs[i]);
    }
    d.npt = count;
    const int curve = computecurves(s, 0, msg);
    if (count > 0) return curve;
    setmsg(msg, "--->Error, no data point in " + extractfilename(d.fname));
    return DATA_NOPOINT;
}
