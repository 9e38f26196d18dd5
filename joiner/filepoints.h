// Count rates of one detector file: counting time, monitor normalisation,
// dead-time correction.
#pragma once

#include <string>
#include <vector>

#include "joiner/curve.h"
#include "joiner/dataformat.h"
#include "material_maker/fieldlines.h"

// Lines of one file and fields of one line.
inline constexpr int MAX_LINES = brenuformat.maxpieces;
inline constexpr int MAXTOK = brenuformat.maxtok;

// The joiner's line table, filled anew for every file read.
struct linetable {
    int count = 0;
    // One entry more than a file may hold, so that a longer file is noticed.
    std::vector<std::string> lines = std::vector<std::string>(MAX_LINES + 1);
    std::vector<std::string> tok = std::vector<std::string>(MAXTOK);
};

// Reads path into tab; 1 when it cannot be opened, else 0.
int loadfile(const std::string& path, linetable& tab);

// Results of readpoints.
inline constexpr int POINTS_OK = 0;
inline constexpr int POINTS_NOFILE = 1; // the file cannot be opened
inline constexpr int POINTS_ERROR = -1; // msg tells why; pts is not usable

// Reads the file at path into tab and its data lines into pts, one point per
// line from fmt.dstart on: x, and log10 of the rate y * i0ref / I0 / counttime
// corrected for the dead time tau (s) and raised to 1 count per second.
// i0ref is the monitor count of line fmt.dstart; I0 is 1 without a monitor
// field or on a line of at most two fields. A line short of a field takes it
// from the latest earlier data line of the file that had it, so a blank line
// repeats the point before it. An x below the one before it is refused,
// naming its line. fmt must pass checkformat.
// A text that is no number raises EConvertError.
int readpoints(const std::string& path, const dataformat& fmt, double tau, linetable& tab,
               curve& pts, std::string& msg);
