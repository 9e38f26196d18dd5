#include "material_maker/fftables.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "material_maker/atomtable.h"
#include "material_maker/divide.h"
#include "material_maker/fieldlines.h"
#include "material_maker/tablefiles.h"
#include "platform/convert.h"

namespace {

using grelfo::tok;

// hc in eV A: the wavelength of a photon of energy E eV is HC_EVA / E.
constexpr double HC_EVA = 12398.42;
// A table line holds up to 1024 characters; the parsers look at the first 99.
constexpr int TABLE_LINE_CHARS = 1024;

struct tablelayout {
    const char* folder;
    const char* ext;
    int headerlines;
    void (*parse)(const std::string&, double&, double&, double&);
    bool descending; // wavelengths fall from line to line (energy tables)
    bool addz;       // the first value is f' and f1 = Z + f'
};

const tablelayout nistlayout{"Nist_Table/", ".nff", 1, nistline, true, false};
const tablelayout henkelayout{"Henke_Table/", ".nff", 1, henkeline, true, false};
const tablelayout sasakilayout{"Sasaki_Table/", ".fp", 2, sasakiline, false, true};

// Splits the first 99 characters of a data line into the maker's field table.
void splitdataline(const std::string& line) {
    splitfields(line.substr(0, PIECE_CHARS), grelfoformat.maxtok, grelfoformat, tok);
}

// Reads one line of up to TABLE_LINE_CHARS characters; the rest of a longer
// line is skipped so that it never counts as a line of its own.
bool readtableline(TextReader& in, std::string& line) {
    char buf[TABLE_LINE_CHARS + 1];
    if (!in.gets(buf, sizeof buf)) return false;
    line = buf;
    char rest[TABLE_LINE_CHARS + 1];
    bool more = !line.empty() && line.back() != '\n';
    while (more && in.gets(rest, sizeof rest)) {
        const std::string skipped = rest;
        more = skipped.empty() || skipped.back() != '\n';
    }
    return true;
}

struct tablepoint {
    double lambda, v1, v2;
};

// v_lo + (v_hi - v_lo) (lambda - lambda_lo) / (lambda_hi - lambda_lo) between
// two lines with lambda_lo < lambda < lambda_hi.
double interpolate(double lambda, double llo, double lhi, double vlo, double vhi) {
    // Product first, then the quotient: that order decides how the last bit rounds.
    const double dl = lambda - llo, span = lhi - llo;
    const double v = vlo + (vhi - vlo) * dl / span;
    if (std::isfinite(dl) && std::isfinite(span) && std::isfinite(v)) return v;
    // Near the ends of the double range a difference overflows, yet the value
    // lies between vlo and vhi: it is formed from halves and kept there.
    const double t = (lambda / 2 - llo / 2) / (lhi / 2 - llo / 2);
    const double half = vhi / 2 - vlo / 2;
    return std::clamp(vlo + half * t + half * t, std::min(vlo, vhi), std::max(vlo, vhi));
}

tablepoint parsed(const tablelayout& layout, const std::vector<std::string>& lines, int k) {
    tablepoint p;
    layout.parse(lines[k], p.lambda, p.v1, p.v2);
    return p;
}

// The line whose values stand at a lambda equal to line k's: line k itself,
// unless a neighbouring line shares that wavelength, when the one on the
// long-wavelength side of the run is taken and edge is set.
int edgeline(const tablelayout& layout, const std::vector<std::string>& lines, int k, double lambda,
             bool& edge) {
    const int n = static_cast<int>(lines.size());
    int first = k, last = k;
    while (first > 0 && parsed(layout, lines, first - 1).lambda == lambda)
        --first;
    while (last < n - 1 && parsed(layout, lines, last + 1).lambda == lambda)
        ++last;
    edge = first != last;
    return layout.descending ? first : last;
}

int lookup(const tablelayout& layout, const std::string& symbol, int Z, double lambda, double& f1,
           double& f2) {
    f1 = f2 = 0;
    TextReader in;
    if (!opentable(in, tabledir + layout.folder, symbol + layout.ext)) return FF_NOFILE;
    std::string line;
    for (int i = 0; i < layout.headerlines; ++i)
        readtableline(in, line);
    std::vector<std::string> lines;
    while (static_cast<int>(lines.size()) < MAX_TABLE_LINES && readtableline(in, line))
        lines.push_back(line);
    in.close();
    const int n = static_cast<int>(lines.size());
    if (n == 0) return FF_NODATA;

    const double lfirst = parsed(layout, lines, 0).lambda;
    const double llast = parsed(layout, lines, n - 1).lambda;
    const double lmin = std::min(lfirst, llast), lmax = std::max(lfirst, llast);
    if (lambda < lmin || lambda > lmax) return FF_OUTSIDE;

    // Start where lambda would lie if the lines were evenly spaced in wavelength.
    const double step = (lmax - lmin) / n;
    // A step of 0 (one line, or equal ends) or a range too wide for a double
    // leaves no usable guess; the scan then starts at the first line.
    int j = 0;
    const double offset = layout.descending ? lfirst - lambda : lambda - lfirst;
    const double guess = step > 0 ? offset / step : 0;
    if (guess > 0) j = guess < n - 1 ? static_cast<int>(guess) : n - 1;
    const tablepoint pj = parsed(layout, lines, j);

    int exact = -1; // a line whose wavelength is lambda itself
    tablepoint lo{}, hi{};
    if (lambda == pj.lambda) {
        exact = j;
    } else {
        const bool later = layout.descending ? lambda < pj.lambda : lambda > pj.lambda;
        const int kstart = later ? j : j - 1;
        const int kstep = later ? 1 : -1;
        bool found = false;
        for (int k = kstart; !found && k >= 0 && k + 1 < n; k += kstep) {
            const tablepoint a = parsed(layout, lines, k), b = parsed(layout, lines, k + 1);
            if (lambda < std::min(a.lambda, b.lambda) || lambda > std::max(a.lambda, b.lambda))
                continue;
            found = true;
            if (lambda == a.lambda)
                exact = k;
            else if (lambda == b.lambda)
                exact = k + 1;
            lo = a.lambda < b.lambda ? a : b;
            hi = a.lambda < b.lambda ? b : a;
        }
        if (!found) return FF_NOPAIR;
    }

    int status = FF_OK;
    double v1, v2;
    if (exact >= 0) {
        bool edge = false;
        const tablepoint p = parsed(layout, lines, edgeline(layout, lines, exact, lambda, edge));
        if (edge) status = FF_EDGE;
        v1 = p.v1;
        v2 = p.v2;
    } else {
        v1 = interpolate(lambda, lo.lambda, hi.lambda, lo.v1, hi.v1);
        v2 = interpolate(lambda, lo.lambda, hi.lambda, lo.v2, hi.v2);
    }
    f1 = layout.addz ? Z + v1 : v1;
    f2 = v2;
    return status;
}

} // namespace

void nistline(const std::string& line, double& lambda, double& f1, double& f2) {
    splitdataline(line);
    lambda = divide(HC_EVA, strtofloat(tok[0]));
    f1 = strtofloat(tok[1]);
    f2 = strtofloat(tok[2]);
}

void henkeline(const std::string& line, double& lambda, double& f1, double& f2) {
    nistline(line, lambda, f1, f2);
}

void sasakiline(const std::string& line, double& lambda, double& fp, double& fpp) {
    splitdataline(line);
    lambda = strtofloat(tok[0]);
    fp = strtofloat(tok[2]);
    fpp = strtofloat(tok[3]);
}

int nistff(const std::string& symbol, int Z, double lambda, double& f1, double& f2) {
    return lookup(nistlayout, symbol, Z, lambda, f1, f2);
}

int henkeff(const std::string& symbol, int Z, double lambda, double& f1, double& f2) {
    return lookup(henkelayout, symbol, Z, lambda, f1, f2);
}

int sasakiff(const std::string& symbol, int Z, double lambda, double& f1, double& f2) {
    return lookup(sasakilayout, symbol, Z, lambda, f1, f2);
}

std::string ffmessage(int status) {
    switch (status) {
    case FF_NOFILE:
        return "--->Error: No file";
    case FF_OUTSIDE:
    case FF_NOPAIR:
        return "--->Error: Outside the data";
    case FF_NODATA:
        return "--->Error: No data in table";
    case FF_EDGE:
        return "--->Warning: λ on an edge, long-λ line taken";
    default:
        return "";
    }
}
