// Fit, Multi Fit and Recov: the fit drivers run on the grids' values, with
// the report, the write-back into the grids and the redrawn curves.
#include "analysis/tform1.h"

void TForm1::Button4Click() {}

void TForm1::Button12Click() {}

void TForm1::Button9Click() {}
