/*
 * Joins a detector series. The first file is read into joined, then members 1, 2, ... named by
 * nextname are read in turn and spliced on, until one cannot be opened. The result is written to
 * the series' outfile. Any refused file or splice stops the run before writejoined, with a status
 * text left in msg.
 */
#include "joiner/joinseries.h"

#include <cmath>

#include "joiner/filepoints.h"
#include "joiner/splice.h"
#include "platform/paths.h"
#include "platform/textutil.h"
#include "platform/textwriter.h"

namespace {

const char* splicefault(int rc) {
    switch (rc) {
    case SPLICE_NOOVERLAP:
        return "no overlap with the joined data";
    case SPLICE_NOBRACKET:
        return "overlap beyond the last x";
    case SPLICE_EQUALX:
        return "two points at the same x";
    case SPLICE_RANGE:
        return "joined rate out of range";
    // This branch is also taken for SPLICE_FULL and any other code.
    default:
        return "more than 2000 joined points";
    }
}

} // namespace

int writejoined(const std::string& outfile, const curve& joined, std::string& msg) {
    TextWriter out;
    if (!out.open(outfile)) {
        msg = withreason("----> Error: cannot create " + outfile, out.reason());
        return 1;
    }
    for (int i = 0; i < joined.npt; ++i)
        out.printf(" %10.6f  %10.6e \n", joined.x[i], std::pow(10.0, joined.logr[i]));
    if (!out.close()) {
        msg = withreason("----> Error: writing " + outfile + " failed", out.reason());
        return 1;
    }
    return 0;
}

int joinseries(const series& s, const dataformat& fmt, double tau, curve& joined,
               std::string& msg) {
    if (s.rejected) {
        msg = SELECT_SERIES;
        return JOIN_ERROR;
    }
    if (checkformat(fmt, msg) != 0) return JOIN_ERROR;
    linetable tab;
    int rc = readpoints(s.firstfile, fmt, tau, tab, joined, msg);
    if (rc == POINTS_NOFILE) return JOIN_NOFIRST;
    if (rc != POINTS_OK) return JOIN_ERROR;
    curve member;
    // The loop has no upper bound; it stops only at the first member that cannot be opened, or on
    // an error.
    for (int n = 1;; ++n) {
        const std::string name = nextname(s.firstfile, s.seriestype, n, s.seriesext);
        rc = readpoints(name, fmt, tau, tab, member, msg);
        if (rc == POINTS_NOFILE) break;
        if (rc != POINTS_OK) return JOIN_ERROR;
        rc = splice(joined, member);
        if (rc != SPLICE_OK) {
            msg = "----> Error: " + std::string(splicefault(rc)) + " in " + extractfilename(name);
            return JOIN_ERROR;
        }
    }
    // Reached only when every member has spliced.
    if (writejoined(s.outfile, joined, msg) != 0) return JOIN_ERROR;
    msg = "-----> files are joined ";
    return JOIN_OK;
}
