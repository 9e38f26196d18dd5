// The FT file: the background model and the thickness table of an FT run.
#pragma once

#include <string>

// The FT file beside a data file: its extension (from the last '.' of the
// file-name part on) replaced by ".FT", or ".FT" appended when it has none.
std::string ftfilename(const std::string& fname);

// writeftfile results.
constexpr int FTFILE_OK = 0;
constexpr int FTFILE_NOCREATE = 1;  // the file cannot be created
constexpr int FTFILE_NOCLOSE = 2;   // not everything reached the file
constexpr int FTFILE_NOTFINITE = 3; // a value to write is not a finite number: no file touched

// Writes the background block and the table of the run's transform
// (fttransform: the DFT's Bin_No lines, or the wavelet's lines from bin 1 on)
// into path, lines ending CR LF; an existing file is replaced. A value that
// is not a finite number refuses the whole file before it is created. On
// FTFILE_NOCREATE and FTFILE_NOCLOSE *reason (when given) gets the system's
// words for the failure.
int writeftfile(const std::string& path, std::string* reason = nullptr);
