// The curve and profile exports of the analysis program: data files of one
// line per point, no header, CR LF line ends, read back as linear data.
#pragma once

#include <string>

// Results of the writers.
constexpr int EXPORT_OK = 0;
constexpr int EXPORT_EMPTY = 1;     // nothing to write: no point, or no profile
constexpr int EXPORT_NOFILE = 2;    // the file cannot be created or written
constexpr int EXPORT_NOTFINITE = 3; // a value to write is not a finite number

// Each writer gives EXPORT_NOFILE with the system's words for it in *reason
// (when given).

// Points 0 .. npt-1 of slot s as "%f  %e": x as stored and the measured I.
int savedata(int s, const std::string& path, std::string* reason = nullptr);

// The same with the model curve Ical.
int savefit(int s, const std::string& path, std::string* reason = nullptr);

// x, I and Ical as "%f  %e  %e"; with rf both intensities over the Fresnel
// reference, which is computed first so that it follows the model as it stands.
int savedatafit(int s, bool rf, const std::string& path, std::string* reason = nullptr);

// A fresh density profile of slot s (calcprof, its count in nprof) as "%f   %f": z in Angstrom
// and density in g/cm3.
int saveprofile(int s, const std::string& path, std::string* reason = nullptr);

// Whether slot s holds something to write: a point for the curve writers, a
// density profile (computed afresh, as saveprofile does) for saveprofile.
bool hascurve(int s);
bool hasprofile(int s);

// The status-line text of a writer's result other than EXPORT_OK; reason is
// the writer's for EXPORT_NOFILE.
std::string exportmsg(int result, const std::string& path, const std::string& reason = "");
