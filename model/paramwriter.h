// The parameter-file writer, shared by the analysis program's "Save Param"
// and the editor's "Write Param": the one place that knows which lines fit
// the readers' pieces.
#pragma once

#include <string>

#include "model/records.h"

// The fixed comments that end the lines of a parameter file: 1 to 12 the
// header lines, 13 the substrate's name line, 14 other single layers, 15 a
// group head, 16 a further group entry, 17 to 20 the dens, thick, sig and
// mag value lines. Index 0 holds comment 1.
extern const char* const parcomment[20];

// The text writeparam writes for d and m, every line ended by '\n'. A line
// that with its comment would not come back from readlines as one piece
// keeps as much of its comment as fits; the readers ignore the comment.
// Values are never cut: result 0, or the number (from 1) of the first line
// whose values alone are longer than a piece (PIECE_MAX bytes), text then
// holding the lines before it.
int paramtext(const data& d, const model& m, std::string& text);

// The lines of a file in file order: 12 header lines, then 5 per entry.
constexpr int PARAM_HEADER_LINES = 12;
constexpr int PARAM_ENTRY_LINES = 5;

// "--->Error" + where + " too long to write (99 bytes max)": the refusal of
// a line too long to write, where naming it.
std::string toolongtext(const std::string& where);
// toolongtext(" param line N").
std::string toolongmsg(int line);

// What the commands ask before they create a file: 0 when d and m can be
// written, else 1 with the refusal of the first line that cannot in msg
// (MSG_LEN characters), as toolong words it for its line number.
int checkparam(const data& d, const model& m, char* msg,
               std::string (*toolong)(int line) = toolongmsg);

// Writes the header of d and the nlay entries of m to path (created or
// replaced), every line ending in CR LF. Line 9 gets the file-name part of
// d.fname. Result 0; -1 when the file cannot be created or written; or, as
// paramtext, the number of a line too long to write, and then no file is
// created or changed.
int writeparam(const data& d, const model& m, const std::string& path);
