// The parameter editor's own tables: two data-set slots, of which slot 1 is
// the edited one and slot 0 stays empty, the path texts and the field table
// of its reader. They live in a namespace of their own, apart from the
// analysis program's six slots, so that a binary may hold both.
#pragma once

#include <string>

#include "model/records.h"

namespace editor {

constexpr int EDITOR_SLOTS = 2;
constexpr int EDITSLOT = 1; // the slot every read, show and layer command fills

extern data datasets[EDITOR_SLOTS];
extern model models[EDITOR_SLOTS];
extern linktab links[EDITOR_SLOTS]; // rebuilt by the tie step, never read
// Slot of the grid commit and of the guards of the layer commands and Write
// Param: 0 until the first successful Template or Load param, then 1.
extern int curdata;

extern std::string curfname; // the file read last; then the label of the data-set row
extern std::string parpath;  // the parameter file read last
extern std::string datafile; // data-file name of line 9 of that file
extern std::string pardir;   // its folder, with trailing '/'
extern std::string mflist;   // material-file names found last, each ending in CR LF
extern std::string mfdir;    // folder that "Check" searches

extern std::string tok[MAX_TOK]; // field table of the reader's splitline calls

// Start-up: every slot empty (texts empty, numbers zero), the texts empty,
// curdata 0.
void initglobals();
// Shut-down: releases the slots, then the texts.
void freeglobals();

} // namespace editor
