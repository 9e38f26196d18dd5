/*
 * Recognises the series marker in a chosen file name and derives the member names and the output
 * file from it. chooseseries parses the name once and stores the extension, type and outfile in a
 * series. nextname parses the first name again for each member and appends the member number.
 */
#include "joiner/series.h"

#include "platform/textutil.h"

int parsename(const std::string& name, int& type, int& length, int& dotpos, int& stem1,
              int& stem2) {
    static const std::string dash = "-0", underscore = "_00000";
    length = static_cast<int>(name.size());
    const size_t slash = name.rfind('/');
    const size_t start = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = name.find('.', start);
    // Positions are 1-based so that 0 can mean none; for /d/run-0.txt, dotpos is 9 and stem1 is 7.
    dotpos = dot == std::string::npos ? 0 : static_cast<int>(dot) + 1;
    const std::string stem =
        name.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    const size_t d = stem.rfind(dash);
    const size_t u = stem.rfind(underscore);
    stem1 = d == std::string::npos ? 0 : static_cast<int>(start + d) + 1;
    stem2 = u == std::string::npos ? 0 : static_cast<int>(start + u) + 1;
    // A stem ending in "_00000" is a five-digit series even when an earlier
    // "-0" (as in run-01_00000) would otherwise claim it.
    const bool endsunderscore = stem2 != 0 && u + underscore.size() == stem.size();
    if (stem1 != 0 && !endsunderscore)
        type = SERIES_DASH;
    else if (stem2 != 0)
        type = SERIES_UNDERSCORE;
    else
        type = SERIES_NONE;
    return type == SERIES_NONE ? 1 : 0;
}

std::string nextname(const std::string& name, int type, int n, const std::string& seriesext) {
    int t, length, dotpos, stem1, stem2;
    // Only stem1 and stem2 are used here; the caller's type decides the numbering.
    parsename(name, t, length, dotpos, stem1, stem2);
    if (type == SERIES_DASH) return name.substr(0, stem1) + formatstr("%-d", n) + seriesext;
    if (type == SERIES_UNDERSCORE) return name.substr(0, stem2) + formatstr("%05d", n) + seriesext;
    return seriesext;
}

int chooseseries(series& s, const std::string& name) {
    int length, dotpos, stem1, stem2;
    s.firstfile = name;
    const int rc = parsename(name, s.seriestype, length, dotpos, stem1, stem2);
    s.rejected = rc != 0;
    if (rc != 0) return rc;
    s.seriesext = dotpos == 0 ? std::string() : name.substr(dotpos - 1);
    const int stem = s.seriestype == SERIES_DASH ? stem1 : stem2;
    // The first stem - 1 characters are the name before the marker, so /d/run-0.txt gives
    // /d/run.dat, and member 2 with ".txt" gives /d/run-2.txt.
    s.outfile = name.substr(0, stem - 1) + ".dat";
    return 0;
}
