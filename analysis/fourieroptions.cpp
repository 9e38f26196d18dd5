// The Fourier page's radio groups: each keeps its option of ftset equal to
// its item and does nothing else; the next load or FT run reads them.
#include "analysis/tform1.h"

#include "fourier/ftdata.h"

void TForm1::RG0Click() {
    ftset.linlog = RG0.itemindex();
}

void TForm1::RG1Click() {
    ftset.xaxis = RG1.itemindex();
}

void TForm1::RG2Click() {
    ftset.transform = RG2.itemindex();
}

void TForm1::RG3Click() {
    ftset.qarea = RG3.itemindex();
}

void TForm1::RG4Click() {
    ftset.qcmode = RG4.itemindex();
}

void TForm1::RG5Click() {
    ftset.fringetype = RG5.itemindex();
}
