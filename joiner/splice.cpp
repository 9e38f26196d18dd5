#include "joiner/splice.h"

#include <cmath>

namespace {

bool inoverlap(double x, double a, double b) {
    return a <= x && x <= b;
}

// Whether the rate 10^logr can be written and read back as a number. Two
// member points closer than ovtol can make the bracket extrapolate far
// beyond the member's level, and the shifted rates with it.
bool representable(double logr) {
    const double r = std::pow(10.0, logr);
    return std::isfinite(r) && r > 0;
}

// Sum of the member's log10 rate interpolated at the overlap points, and
// their number; or a SPLICE_ code when the member cannot be interpolated.
int memberlevel(const curve& joined, const curve& member, double& sumf, int& count) {
    const double a = member.x[0];
    const double b = joined.x[joined.npt - 1];
    sumf = 0;
    count = 0;
    int m = 0;
    for (int j = 0; j < joined.npt; ++j) {
        const double o = joined.x[j];
        if (!inoverlap(o, a, b)) continue;
        // The bracket only moves forward: the overlap points come in ascending x.
        for (;;) {
            if (m + 1 >= member.npt) return SPLICE_NOBRACKET;
            if (member.x[m] - ovtol <= o && o <= member.x[m + 1] + ovtol) break;
            ++m;
        }
        const double dx = member.x[m + 1] - member.x[m];
        if (dx == 0) return SPLICE_EQUALX;
        sumf += member.logr[m] + (member.logr[m + 1] - member.logr[m]) * (o - member.x[m]) / dx;
        ++count;
    }
    return count == 0 ? SPLICE_NOOVERLAP : SPLICE_OK;
}

} // namespace

int splice(curve& joined, const curve& member) {
    double sumf;
    int c;
    const int rc = memberlevel(joined, member, sumf, c);
    if (rc != SPLICE_OK) return rc;
    const double a = member.x[0];
    const double b = joined.x[joined.npt - 1];
    double sumj = 0;
    for (int j = 0; j < joined.npt; ++j)
        if (inoverlap(joined.x[j], a, b)) sumj += joined.logr[j];
    const double offset = sumf / c - sumj / c;

    int kept = 0;
    while (kept < joined.npt && joined.x[kept] <= a)
        ++kept;
    if (kept + member.npt > MAX_DATA) return SPLICE_FULL;
    for (int j = 0; j < kept; ++j)
        if (!representable(joined.logr[j] + offset)) return SPLICE_RANGE;
    for (int j = 0; j < kept; ++j)
        joined.logr[j] += offset;
    for (int i = 0; i < member.npt; ++i) {
        joined.x[kept + i] = member.x[i];
        joined.logr[kept + i] = member.logr[i];
    }
    joined.npt = kept + member.npt;
    return SPLICE_OK;
}
