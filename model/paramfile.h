// The analysis program's parameter-file reader.
#pragma once

#include <string>

#include "model/records.h"

// Reads the parameter file models[s].parfile into slot s: the 12 header
// lines, the entries with their material files (setlay), then the data file
// or the simulation grid (readdata). msg (MSG_LEN characters) ends holding
// the text of the last step. Result -1 when the file cannot be read (missing,
// not a regular file, more than MAX_LINES non-blank lines) or holds no
// non-blank line, 1 when its line count is not 12 + 5n or a header line
// lacks fields (the slot is then unchanged), 0 otherwise, also when the
// layers, a material file or the data file failed (the text tells). A layer
// part that stops, with 1 from setlay or on a number that does not convert,
// and a data file that readdata refuses leave the slot without points (npt 0).
int readparam(int s, char* msg);

// Reads the n entries that follow the header in lines (the table of
// readlines) into slot s, reads each entry's material file and unrolls the
// model. Entries 0 to n-1 and the unrolled stack start empty, so an entry the
// reading stops at, and every one after it, holds only what the file gave
// it. Result 0, or 1 with the status text in msg.
int setlay(int s, int n, const std::string* lines, char* msg);

// Writes slot s as a parameter file (writeparam of the records); result and
// *why as there.
int writeparam(int s, const std::string& path, std::string* why = nullptr);
