// The analysis program's group expansion and ties of a data-set slot.
#pragma once

#include "model/stack.h"

// Slot s: ties, then the index of every entry, then the unrolling. The ties
// come first so that a tied dens or mag enters its own entry's index.
// Result 0, or 1 with the status text in msg (when given) when a capacity
// is exceeded or an index is undefined; the stack is then empty (layall 0)
// unless only an index failed.
int setlayall(int s, char* msg = nullptr);
// The same on the model m with its tie table lt, the indices for the
// wavelength and probe of d; calls on different records may run at the same time.
int setlayall(model& m, linktab& lt, const data& d, char* msg = nullptr);
// The ties of slot s alone.
int setlink(int s, char* msg = nullptr);
