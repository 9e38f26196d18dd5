// The data-file reader, the simulation grid and the point uncertainties.
#pragma once

#include <string>

#include "model/records.h"

// readdata results.
constexpr int DATA_OK = 0;
constexpr int DATA_NOFILE = -1; // the data file cannot be opened
constexpr int DATA_REFUSED = 1; // the abscissae have no uncertainty, or a line does not fit
constexpr int DATA_NOCURVE = 2; // the points are stored, their model curve cannot be computed
constexpr int DATA_NOPOINT = 3; // the file holds no point: npt is 0

// Fills the points of slot s: in simulation mode (simfit 0) 201 abscissae
// across the x window, otherwise the lines of fname, a regular file (field 0
// x, field 1 the intensity, linear or log10 by linlog; lines with fewer than
// two fields are skipped; at most MAX_DATA lines). Gives every point its
// sigma, then computes the model curve (and the Fresnel reference while
// RFflag is set). msg (MSG_LEN characters) gets "--->OK" or the error or
// warning text, the curve's included. A refused read leaves the points and
// curves as they were.
int readdata(int s, char* msg);

// The points of the data file at path by the lines' rules of datapoint, in
// file order, at most MAX_DATA lines read (the last line read leaves
// "--->Warning, MAX_DATA reached" in msg). xs and ys hold MAX_DATA values;
// count gets the points stored. Result DATA_OK; DATA_NOFILE with "--->Error,
// cant find data" or the text of a path that is no regular file; DATA_REFUSED
// with the text of a line that does not split. A number that does not
// convert raises EConvertError.
int readpoints(const std::string& path, double* xs, double* ys, int& count, char* msg);

// One line of a data file, split into tok: result 1 with x (field 0) and y
// (field 1) when it holds a point, 0 when it has fewer than two fields (a
// blank line: skipped, so that it cannot repeat the fields of an earlier
// line), or SPLIT_TOOLONG / SPLIT_TOOMANY when splitline refuses it. A third
// field must be a number and is dropped; further fields are ignored.
int datapoint(const char* line, double& x, double& y);

// The uncertainty of log10 I at abscissa x of slot s: 0.01 theta^2 + 0.1 with
// the glancing angle theta in degrees. Defined for xaxis 0, 1 and 2, and on
// the q axis for |x lamda / 4 pi| <= 1 (errdefined tells).
double calcerr(int s, double x);
bool errdefined(const data& d, double x);
