// The analysis program's group expansion and ties of a data-set slot.
#pragma once

#include "model/stack.h"

// Slot s: ties, then the index of every entry, then the unrolling. The ties
// come first so that a tied dens or mag enters its own entry's index.
// Result 0, or 1 with the status text in msg (when given) when a capacity
// is exceeded or an index is undefined; the stack is then empty (layall 0)
// unless only an index failed.
int setlayall(int s, char* msg = nullptr);
// The ties of slot s alone.
int setlink(int s, char* msg = nullptr);
