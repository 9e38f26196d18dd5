/*
 * Sets a data set's x window from two texts, each end checked against the other.
 */
#include "analysis/xwindow.h"

#include "platform/convert.h"

void applyxwin(data& d, const std::string& lo, const std::string& hi) {
    const double a = strtofloat(lo);
    const double b = strtofloat(hi);
    if (a < d.xmax) d.xmin = a;
    if (b > d.xmin) d.xmax = b;
}
