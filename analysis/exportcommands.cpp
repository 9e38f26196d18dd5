// Plot All, Clear Plot and the exports of curves and profiles.
#include "analysis/tform1.h"

void TForm1::Button10Click() {}

void TForm1::Button11Click() {}

void TForm1::Button7Click() {}

void TForm1::Button8Click() {}

void TForm1::Button15Click() {}

void TForm1::Button14Click() {}
