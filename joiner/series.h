// The detector file series: a first file named xxx-0 or xxx_00000 (with any
// extension) and the members that follow it, xxx-1, xxx-2, ... or
// xxx_00001, xxx_00002, ... in the same folder with the same extension.
#pragma once

#include <string>

// Marker kinds of a series name.
inline constexpr int SERIES_NONE = 0;
inline constexpr int SERIES_DASH = 1;       // "-0": members numbered without padding
inline constexpr int SERIES_UNDERSCORE = 2; // "_00000": members numbered in five digits

// Reads the marker of a first-file name. Only the file-name part before its
// first '.' is searched, so folders and extensions never move the stem.
// Positions count from 1 in the whole name:
//   type    SERIES_DASH when the stem holds "-0" (unless it ends in "_00000"),
//           else SERIES_UNDERSCORE when it holds "_00000", else SERIES_NONE;
//   length  characters of name;
//   dotpos  the first '.' of the file-name part, 0 when it has none;
//   stem1   the '-' of the last "-0" of the stem, 0 when there is none;
//   stem2   the '_' of the last "_00000" of the stem, 0 when there is none.
// Returns 1 when the name holds neither marker, else 0.
int parsename(const std::string& name, int& type, int& length, int& dotpos, int& stem1, int& stem2);

// Name of member n of the series whose first file is name: the name up to
// and including the marker's '-' or '_', then n ("%-d" or "%05d"), then
// seriesext. For type SERIES_NONE it is seriesext alone.
std::string nextname(const std::string& name, int type, int n, const std::string& seriesext);

// Status text for a chosen name without a marker.
inline constexpr const char* SELECT_SERIES = " ----> Error: Select xxx-0 or xxx_00000 file";

// What "Load File" leaves for "Convert".
struct series {
    std::string firstfile; // the chosen name, member 0
    int seriestype = SERIES_NONE;
    std::string seriesext; // extension of the members, with its '.'; empty when none
    std::string outfile;   // the joined data file: the name before the marker + ".dat"
    bool rejected = false; // the last chosen name had no marker: nothing to join
};

// Takes name as the series' first file. A name without a marker is stored as
// firstfile and sets rejected; seriesext and outfile keep their values.
// Returns parsename's result.
int chooseseries(series& s, const std::string& name);
