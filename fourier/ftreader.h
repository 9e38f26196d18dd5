// The Fourier page's reader: one curve of a data file into ftset, with the
// start values of the background model estimated from it.
#pragma once

#include <string>

// Results of the Fourier page's routines.
constexpr int FT_OK = 0;
constexpr int FT_REFUSED = 1; // nothing done; the text says why

// Reads the data file at path into ftset as linlog, xaxis and lamda of ftset
// say (readpoints of the model's data files), converts every point to theta
// and q, and estimates the critical edge, I0, delta, q_critical, the constant
// and the window. msg (MSG_LEN characters) gets "--->OK", the MAX_DATA
// warning or the reason of a refusal. Result FT_OK, or FT_REFUSED with the
// record as it was; fname takes path only with the curve.
//
// The edge: the first largest value is the maximum, and the curve crosses
// half of it between the first point after the maximum that is at or below
// half and the point before it. A curve that never falls to half after its
// maximum, or has no point above half after it, has no edge and is refused.
// So is a curve whose q (a wavelength too small for its angles) or critical
// q lies beyond the double range; the estimates are computed wherever their
// values fit, though an intermediate product may not.
int readftdata(const std::string& path, char* msg);
