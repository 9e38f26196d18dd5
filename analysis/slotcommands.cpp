// Load Param, Template, Save Param, All Clear and the switch between slots.
#include "analysis/tform1.h"

void TForm1::Button1Click() {}

void TForm1::Button2Click() {}

void TForm1::Button3Click() {}

void TForm1::Button5Click() {}

void TForm1::RGFClick() {}
