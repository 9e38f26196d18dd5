// What Fit and Multi Fit check before the driver runs, and the undo of Recov.
// Each check returns the status-line text of the first fault it finds, or
// the empty text when the fit may go on.
#pragma once

#include <string>

// Multi Fit before it reads the grids: at least two loaded slots, and a
// current slot that is one of them (after a failed load the current slot is
// the uncounted one the load tried, whose layer list must not reach the others).
std::string mfitslotcheck();

// Multi Fit after it has read the grids: every loaded model has the entries,
// groups and unrolled layers of slot 0.
std::string mfitmodelcheck();

// setlayall for every slot the fit will work on: the loaded slots for Multi
// Fit (multi), else the current one. A slot whose stack cannot be built, or
// comes out empty, is not fitted.
std::string stackcheck(bool multi);

// Puts the start values of the last fit back into the records and recomputes
// the curves of the slots in play. False, with nothing changed, when no fit
// has left start values.
bool recovstart();

// Slot s holds a loaded data set: a counted slot, or slot 0 holding the
// template while no slot is counted.
bool slotloaded(int s);
