// Tied parameters and the unrolling of repeated layer groups, shared by the
// analysis program and the editor: both pass their own records, and nothing
// here touches the analysis program's tables.
#pragma once

#include <string>

#include "model/records.h"

// Derives kind and gcnt of entry i of m from its type token typ (already
// upper-cased) and the previous entry's token prevtyp: "S..." a single layer,
// "G..." a group head when the token differs from prevtyp (nglay counts it,
// head becomes i), otherwise a further member of the group of entry head.
// rept and sigjoin are set to 0 except on a head, whose values the caller
// reads. Result the kind, or -1 when the token starts with neither "S" nor
// "G" (the entry is then unchanged).
int setgroupkind(model& m, int i, const std::string& prevtyp, int& head);

// Copies every tied value (fitflag[q] = -(j+1) with j below the entry's own
// index) from entry j into the tied entry, in ascending entry order so that
// chains resolve, and lists each tie in lt. Result 0, or 1 when the model
// asks for more than MAX_PAR ties: then lt holds the first MAX_PAR and msg
// (when given) the status text; the values are copied all the same.
int setlink(model& m, linktab& lt, char* msg = nullptr);

// Rebuilds exlay and layall from inlay: single layers as they are, each
// group rept times over, with the roughness ramp of sigjoin. Result 0, or 1
// when the stack would exceed MAX_LAYALL layers or a ramp roughness lies
// beyond the double range: then layall is 0 and msg (when given) holds the
// status text.
int unrolllayers(model& m, char* msg = nullptr);
