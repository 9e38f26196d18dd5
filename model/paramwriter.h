// The parameter-file writer, shared by the analysis program's "Save Param"
// and the editor's "Write Param".
#pragma once

#include <string>

#include "model/records.h"

// The fixed comments that end the lines of a parameter file: 1 to 12 the
// header lines, 13 the substrate's name line, 14 other single layers, 15 a
// group head, 16 a further group entry, 17 to 20 the dens, thick, sig and
// mag value lines. Index 0 holds comment 1.
extern const char* const parcomment[20];

// The name line of entry i (0 the substrate) as writeparam writes it, with
// its comment and without the line end: by e.kind the line of a single
// layer, of a group head (with rept and sigjoin) or of a further member.
std::string nameline(const layer& e, int i);

// Writes the header of d and the nlay entries of m to path (created or
// replaced), every line ending in CR LF. Line 9 gets the file-name part of
// d.fname. Result 0, or -1 when the file cannot be created or written.
int writeparam(const data& d, const model& m, const std::string& path);
