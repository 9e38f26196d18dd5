#include "joiner/filepoints.h"

#include <algorithm>
#include <cmath>

#include "joiner/deadtime.h"
#include "platform/convert.h"
#include "platform/paths.h"
#include "platform/textutil.h"

namespace {

// Reads one piece beyond the format's limit so a longer file can be refused.
constexpr lineformat probeformat{MAX_LINES + 1, brenuformat.delimiters, MAXTOK};

int fail(std::string& msg, const char* what, const std::string& path) {
    msg = "----> Error: " + std::string(what) + " in " + extractfilename(path);
    return POINTS_ERROR;
}

int failline(std::string& msg, const char* what, const std::string& path, int line) {
    fail(msg, what, path);
    msg += formatstr(" line %d", line + 1);
    return POINTS_ERROR;
}

} // namespace

int loadfile(const std::string& path, linetable& tab) {
    return loadlines(path, probeformat, tab.count, tab.lines);
}

int readpoints(const std::string& path, const dataformat& fmt, double tau, linetable& tab,
               curve& pts, std::string& msg) {
    if (loadfile(path, tab) != 0) return POINTS_NOFILE;
    if (tab.count > MAX_LINES) return fail(msg, "more than 2001 lines", path);
    if (fmt.tline >= tab.count) return fail(msg, "no time line", path);
    const double counttime = strtofloat(trim(tab.lines[fmt.tline]));
    if (counttime == 0) return fail(msg, "counting time 0", path);

    pts.npt = 0;
    double i0ref = 0;
    // A line short of a field takes it from the latest earlier line of this
    // file that had it: tok[0 .. known-1] hold such fields, the rest of tok
    // may be left over from another file.
    int known = 0;
    for (int i = fmt.dstart; i < tab.count; ++i) {
        const int nf = splitfields(tab.lines[i], MAXTOK, brenuformat, tab.tok);
        known = std::max(known, nf);
        const bool monitor = nf > 2 && fmt.i0col != 0;
        if (fmt.xcol >= known || fmt.ycol >= known) return failline(msg, "missing field", path, i);
        if (monitor && fmt.i0col >= known) return failline(msg, "missing monitor field", path, i);
        const double x = strtofloat(tab.tok[fmt.xcol]);
        const double y = strtofloat(tab.tok[fmt.ycol]);
        const double i0 = monitor ? strtofloat(tab.tok[fmt.i0col]) : 1;
        // The splice brackets the overlap in ascending x; a step back would
        // interpolate across the wrong points.
        if (pts.npt > 0 && !(x >= pts.x[pts.npt - 1]))
            return failline(msg, "x does not ascend", path, i);
        if (i == fmt.dstart) i0ref = i0;
        double r = y;
        if (i0ref != 0) {
            if (i0 == 0) return failline(msg, "monitor count 0", path, i);
            r = y * i0ref / i0;
        }
        r = deadtime(r / counttime, tau, MAX_DEADIT);
        if (!std::isfinite(r)) return failline(msg, "rate out of range", path, i);
        if (r < 1) r = 1;
        if (pts.npt == MAX_DATA) return fail(msg, "more than 2000 data lines", path);
        pts.x[pts.npt] = x;
        pts.logr[pts.npt] = std::log10(r);
        ++pts.npt;
    }
    if (pts.npt == 0) return fail(msg, "no data lines", path);
    return POINTS_OK;
}
