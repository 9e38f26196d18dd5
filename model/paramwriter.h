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

// Why a line cannot be written.
constexpr int LINE_TOOLONG = 1;    // its values alone are longer than a piece
constexpr int LINE_NODATAFILE = 2; // line 9: no data-file name once its folder is off

// The first line of a file that cannot be written: its number (from 1) and
// why; line 0 while every line can be written.
struct refusedline {
    int line = 0;
    int why = 0;
};

// The text writeparam writes for d and m, every line ended by '\n'. A line
// that with its comment would not come back from readlines as one piece
// keeps as much of its comment as fits; the readers ignore the comment.
// Values are never cut: the result names the first line whose values alone
// are longer than a piece (PIECE_MAX bytes), or line 9 when d.fname has no
// file-name part, which the readers would take for a missing line; text then
// holds the lines before it.
refusedline paramtext(const data& d, const model& m, std::string& text);

// The lines of a file in file order: 12 header lines, then 5 per entry.
constexpr int PARAM_HEADER_LINES = 12;
constexpr int PARAM_ENTRY_LINES = 5;

// "--->Error" + where + what stops r's line: " too long to write (99 bytes
// max)" or " names no data file". where names the line.
std::string refusaltext(const std::string& where, const refusedline& r);
// refusaltext(" param line N", r).
std::string refusalmsg(const refusedline& r);

// What the commands ask before they create a file: 0 when d and m can be
// written, else 1 with the refusal of the first line that cannot in msg
// (MSG_LEN characters), as word puts it for that line.
int checkparam(const data& d, const model& m, char* msg,
               std::string (*word)(const refusedline& r) = refusalmsg);

// Writes the header of d and the nlay entries of m to path (created or
// replaced), every line ending in CR LF. Line 9 gets the file-name part of
// d.fname. Result 0; -1 when the file cannot be created or written, *why
// (when given) then holding the system's words for it; or the number of a
// line that paramtext refuses, *why then holding its refusal as word puts
// it, and no file is created or changed.
int writeparam(const data& d, const model& m, const std::string& path, std::string* why = nullptr,
               std::string (*word)(const refusedline& r) = refusalmsg);
