// The ambient index, the "R/Rf'" view, the residual view and the spare button.
#include "analysis/tform1.h"
#include "platform/convert.h"
#include "platform/textutil.h"

void TForm1::Button23Click() {
    double delta = strtofloat(Edit21.text());
    double beta = strtofloat(Edit22.text());
    nambient = (1 - delta) + beta * ci;
    Edit21.settext(generalfloat(delta));
    Edit22.settext(generalfloat(beta));
}

void TForm1::CheckBox1Click() {
    RFflag = CheckBox1.checked();
}

void TForm1::Button17Click() {
    Chart1.series(0).clear();
    Chart1.series(1).clear();
    const data& d = datasets[curdata];
    for (int j = 0; j < d.npt; j++)
        Chart1.series(0).add(d.x[j], d.logI[j] - d.logIcal[j]);
}

void TForm1::Button18Click() {}
