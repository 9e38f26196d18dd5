// Printing of the reflectivity chart and of the profile.
#include "analysis/tform1.h"

void TForm1::Button13Click() {}

void TForm1::Button16Click() {}
