// Load Param, Template, Save Param, All Clear and the switch between slots.
// A refused or cancelled command changes nothing but the status line.
#include "analysis/slotstate.h"
#include "analysis/tform1.h"
#include "fit/fitglobals.h"
#include "model/fresnel.h"
#include "platform/paths.h"
#include "platform/textutil.h"

// Redraws only series 0 and 1 of Chart1, the current slot's pair, inside the x window.
void TForm1::showloaded(int s) {
    const data& d = datasets[s];
    Edit3.settext(d.fname);
    Edit23.settext(generalfloat(d.xmin));
    Edit24.settext(generalfloat(d.xmax));
    showmodel(s);
    showdatarow(s);
    Chart1.series(0).clear();
    Chart1.series(1).clear();
    plotdata(s, 0, 1, true);
    plotprof(s);
}

void TForm1::clearslotedits() {
    for (ui::Edit* e : {&Edit1, &Edit2, &Edit3, &Edit4, &Edit5, &Edit6, &Edit7, &Edit8})
        e->settext("");
}

void TForm1::Button1Click() {
    if (!OpenDialog1.execute()) return;
    // When every slot is counted the load is refused, with nothing else changed.
    if (ndata + 1 > MAX_FILE) {
        Edit4.settext("--->Error: Exceed file max of 6");
        return;
    }
    // Start values of an earlier fit are dropped, so Recov cannot apply them to the new slot.
    npar0 = 0;
    clearmodelgrids();
    parpath = OpenDialog1.filename();
    pardir = extractfilepath(parpath);
    const int s = ndata;
    // curdata first, so that the selection finds nothing to switch.
    curdata = s;
    RGF.setitemindex(s);
    Edit1.settext(parpath);
    char msg[MSG_LEN] = "";
    const int r = loadslot(s, parpath, msg);
    Edit4.settext(msg);
    // On failure ndata is not raised, so slot s stays uncounted while curdata points at it.
    if (r != 0) return;
    showloaded(s);
    // Counted only after the slot has loaded and been shown.
    ++ndata;
}

void TForm1::Button2Click() {
    // The template is allowed only while no slot is counted; it fills slot 0 without counting it.
    if (ndata != 0) {
        Edit4.settext("--->Error Data already exists");
        return;
    }
    npar0 = 0;
    curdata = 0;
    pardir = programdir();
    parpath = templatepath();
    Edit1.settext(parpath);
    char msg[MSG_LEN] = "";
    const int r = loadslot(0, parpath, msg);
    Edit4.settext(msg);
    if (r != 0) return;
    showloaded(0);
}

void TForm1::Button3Click() {
    const int s = curdata;
    // A slot that cannot be written asks for no name.
    char msg[MSG_LEN] = "";
    // A slot that fails checkslot is refused before the save dialog opens.
    if (checkslot(s, msg) != 0) {
        writefailure.show(msg);
        return;
    }
    if (!SaveDialog1.execute()) return;
    const std::string path = SaveDialog1.filename();
    const std::string error = saveslot(s, path);
    if (!error.empty()) {
        writefailure.show(error);
        return;
    }
    Edit2.settext(path);
    writefailure.takeback();
}

void TForm1::Button5Click() {
    clearslots();
    clearchart1();
    Chart2.series(0).clear();
    Chart6.series(0).clear();
    clearmodelgrids();
    // Rows 1 to MAX_FILE of StringGrid2 are blanked; header row 0 is kept.
    for (int r = 1; r <= MAX_FILE; ++r)
        for (int c = 0; c < StringGrid2.colcount(); ++c)
            StringGrid2.setcell(c, r, "");
    clearslotedits();
    RGF.setitemindex(0);
    Memo1.clear();
}

void TForm1::RGFClick() {
    const int k = RGF.itemindex();
    // Choosing the current slot again does nothing, which is also why Button1Click sets curdata
    // before moving RGF.
    if (k == curdata) return;
    // An uncounted slot is refused with curdata unchanged, though RGF keeps the chosen item.
    if (k >= ndata) {
        Edit4.settext("-->Error, No data ");
        return;
    }
    curdata = k;
    npar0 = 0;
    clearmodelgrids();
    clearslotedits();
    Edit1.settext(models[k].parfile);
    Edit3.settext(datasets[k].fname);
    showmodel(k);
    clearchart1();
    if (RFflag) {
        char msg[MSG_LEN] = "";
        // The reference follows the newly chosen slot before its points are plotted.
        calcRF(k, msg);
    }
    // window is false here: every point is plotted, unlike after a load or a Plot.
    plotdata(k, 0, 1, false);
    plotprof(k);
}
