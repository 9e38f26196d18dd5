// The editor's layer list: the type check that re-derives the groups after a
// commit, and the row operations of Add, Del and Copy Layer. Rows are
// numbered from 1: row r is entry r-1 of the model.
#pragma once

#include "model/records.h"

namespace editor {

// Re-derives kind, gcnt, rept, sigjoin (members and single layers 0, heads
// keep theirs) and nglay from the type tokens of the first count entries,
// then ties and unrolls (setlayall). A token must start with an upper-case S
// or G; consecutive G tokens that are equal when upper-cased form one group,
// as both readers see them. msg: "---> OK!", "--->Error: layer type S or G"
// (the entries from the refused one on keep their group fields, layall 0),
// or the capacity text of the ties or the unrolled stack. Result 0, or 1.
int resetlay(model& m, linktab& lt, int count, char* msg);

// The list operations return 0 when done or when the row lies above the
// operation's upper bound (nothing changes then), and 1 with the status text
// in msg when refused (nothing changes either): a row below 1, a model full
// at MAX_LAY entries, or a copy from a row without an entry.

// Row a is doubled: rows a .. nlay move one down. Upper bound nlay + 1, where
// the entry stored after the last one becomes the new last row.
int inslay(model& m, int a, char* msg);
// Row a is removed: the rows below move up and the freed place is emptied.
// Upper bound nlay.
int dellay(model& m, int a, char* msg);
// The entry of row a is inserted as row b, rows b .. nlay moving one down.
// Upper bound of b nlay + 1; a must hold an entry (1 .. nlay).
int copylay(model& m, int a, int b, char* msg);

} // namespace editor
