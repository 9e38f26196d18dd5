// The X-ray scattering-factor tables, one file per element and table set,
// and their interpolation in wavelength.
//
//   set     folder         file       header  field 1        fields used
//   NIST    Nist_Table/    <sym>.nff  1 line  energy E (eV)  f1, f2
//   Henke   Henke_Table/   <sym>.nff  1 line  energy E (eV)  f1, f2
//   Sasaki  Sasaki_Table/  <sym>.fp   2 lines lambda (A)     f' (3rd), f'' (4th)
//
// ".nff" lines ascend in energy (descend in wavelength, lambda = 12398.42/E),
// ".fp" lines ascend in wavelength. At most 3000 data lines are used, each
// cut to its first 99 characters.
#pragma once

#include <string>

enum ffstatus {
    FF_OK = 0,      // lambda inside the table, f1 and f2 interpolated
    FF_NOFILE = 1,  // the table file cannot be opened
    FF_OUTSIDE = 2, // lambda outside the table's wavelength range
    FF_NOPAIR = 3,  // no two consecutive lines enclose lambda (unordered table)
    FF_NODATA = 4,  // the file holds no data line
    FF_EDGE = 5,    // lambda on a wavelength two consecutive lines share (an
                    // absorption edge): the values of the long-wavelength line
};

inline constexpr int MAX_TABLE_LINES = 3000;

// Parse one ".nff" data line: lambda in A from the energy, f1, f2.
void nistline(const std::string& line, double& lambda, double& f1, double& f2);
void henkeline(const std::string& line, double& lambda, double& f1, double& f2);
// Parse one ".fp" data line: lambda in A, f' and f''.
void sasakiline(const std::string& line, double& lambda, double& fp, double& fpp);

// f1 and f2 of the element symbol (as typed) at lambda in A. Z is used by
// sasakiff only, whose f1 is Z + f'. On every status but FF_OK and FF_EDGE
// f1 = f2 = 0. A table field that is not a number throws EConvertError.
int nistff(const std::string& symbol, int Z, double lambda, double& f1, double& f2);
int henkeff(const std::string& symbol, int Z, double lambda, double& f1, double& f2);
int sasakiff(const std::string& symbol, int Z, double lambda, double& f1, double& f2);

// The status line's text for a lookup status; "" for FF_OK.
std::string ffmessage(int status);
