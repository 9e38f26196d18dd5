// Simulate and plot the current slot.
#include "analysis/tform1.h"

void TForm1::Button6Click() {}
