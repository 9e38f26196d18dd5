// The ambient index, the "R/Rf'" view, the residual view and the spare button.
#include "analysis/tform1.h"

void TForm1::Button23Click() {}

void TForm1::CheckBox1Click() {}

void TForm1::Button17Click() {}

void TForm1::Button18Click() {}
