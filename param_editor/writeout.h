// What Write Param checks before it writes, and the writing itself.
#pragma once

#include <string>

#include "model/paramwriter.h"
#include "model/records.h"

namespace editor {

// Checks the typ and materi of the first nlay entries of m for what would
// make the written file read back differently: a blank, comma, tab, ';' or
// other control character inside either text. Result 0, or 1 with a text
// naming the row in msg. Lines too long to write are checklines'.
int checknames(const model& m, char* msg);

// The refusal of a parameter-file line, naming the layer-grid row of its
// entry as checknames does ("--->Error: row 2 too long to write (99 bytes
// max)"), or the header line ("--->Error: header line 9 names no data file").
std::string refusedrow(const refusedline& r);

// checkparam with the refusal worded by refusedrow.
int checklines(const data& d, const model& m, char* msg);

// The file names of the material files in folder (ending in '/', or empty
// for the current folder), each followed by CR LF, in the order the folder
// lists them.
std::string listmf(const std::string& folder);

// Writes d and m as a parameter file at path; an existing file is either
// replaced whole or left as it was. Result "" on success, else the status
// text; a model that checklines refuses creates no file at all.
std::string writeparamfile(const data& d, const model& m, const std::string& path);

} // namespace editor
