// The bookkeeping of the six data-set slots behind the parameter-file commands.
#pragma once

#include <string>

// The template parameter file beside the program.
std::string templatepath();

// Reads the parameter file path into slot s (models[s].parfile is set first,
// as readparam reads it). Result and msg as readparam.
int loadslot(int s, const std::string& path, char* msg);

// No slot counted or current, nothing to recover, no fitted points: the
// start state of the slots' counters.
void resetslotcounters();

// Every loaded slot emptied, the template's included (nlay, nglay, layall 0;
// the records keep their other fields), no slot counted or current, nothing
// to recover, no fitted points.
void clearslots();

// Whether slot s can be written as a parameter file: 0, or 1 with the text
// the status line shows in msg (MSG_LEN characters).
int checkslot(int s, char* msg);

// Writes slot s as a parameter file at path. "" when it was written, else the
// text the status line shows; a slot that checkslot refuses creates no file.
std::string saveslot(int s, const std::string& path);
