// The Fourier page's commands: the two loads, FT and Save FT.
#include "analysis/tform1.h"

void TForm1::Button19Click() {}

void TForm1::Button20Click() {}

void TForm1::Button21Click() {}

void TForm1::Button22Click() {}
