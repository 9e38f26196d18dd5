// The joiner's work: read every member of a series, correct it and splice it
// onto the curve joined so far, then write the joined data file.
#pragma once

#include <string>

#include "joiner/curve.h"
#include "joiner/dataformat.h"
#include "joiner/series.h"

// Results of joinseries.
inline constexpr int JOIN_OK = 0;
inline constexpr int JOIN_NOFIRST = 1; // the first file cannot be opened: nothing to say
inline constexpr int JOIN_ERROR = -1;  // msg tells why; nothing was written

// Joins the series s read with fmt and the dead time tau (s) into joined and
// writes it to s.outfile. The series ends at the first member that cannot
// be opened. Every run starts from the files again. On JOIN_OK msg is
// "-----> files are joined "; a refused series, file or splice, or an
// outfile that cannot be written gives JOIN_ERROR with a status text naming
// the file. A text that is no number raises EConvertError.
int joinseries(const series& s, const dataformat& fmt, double tau, curve& joined, std::string& msg);

// Writes the joined curve as a data file: one line " %10.6f  %10.6e " per
// point, x and the rate 10^logr, each ended by CR LF, no header.
// 0 when every line reached the disk, else 1 with a status text.
int writejoined(const std::string& outfile, const curve& joined, std::string& msg);
