// Fit, Multi Fit and Recov: the fit drivers run on the grids' values, with
// the report, the write-back into the grids and the redrawn curves.
#include "analysis/fitcells.h"
#include "analysis/fitchecks.h"
#include "analysis/fitreport.h"
#include "analysis/tform1.h"
#include "fit/fitdrivers.h"
#include "fit/fitglobals.h"
#include "fit/fitmsg.h"
#include "model/fresnel.h"
#include "platform/clock.h"
#include "platform/convert.h"

#include <algorithm>

namespace {

void writeback(TForm1& f) {
    for (const fitcell& c : fitcells())
        (c.grid == 1 ? f.StringGrid1 : f.StringGrid2).setcell(c.col, c.row, c.text);
}

// The current slot's values back in the grids and its curves drawn afresh,
// over its window or over every point, after its model has changed; the
// reference follows the model in the "R/Rf'" view.
void showchanged(TForm1& f, bool window) {
    writeback(f);
    f.showlinks(curdata);
    char msg[MSG_LEN];
    if (RFflag) calcRF(curdata, msg);
    f.Chart1.series(0).clear();
    f.Chart1.series(1).clear();
    f.plotdata(curdata, 0, 1, window);
}

// The part of Fit and Multi Fit after their checks: the driver of the chosen
// method run, and a fit that ended without error reported and shown. Nothing
// is repainted or written while the driver runs.
void fitandshow(TForm1& f, bool multi) {
    int method = f.RGM.itemindex();
    uint32_t t0 = gettickcount();
    int status, popul = 0, gene = 0;
    if (method == 0) {
        status = runLMfit(&NP);
    } else {
        popul = strtoint(f.Edit19.text());
        max_gene = strtoint(f.Edit20.text());
        status = runGAfit(&NP, popul, &gene);
    }
    uint32_t t1 = gettickcount();
    char text[FITMSG_SIZE];
    fitmsg(status, text);
    f.Edit4.settext(text);
    if (status < 0) return;

    int sec = elapsedsec(t0, t1);
    for (const std::string& line :
         method == 0 ? lmreport(sec, multi) : gareport(datetimetext(), popul, gene, sec, multi))
        f.Memo1.add(line);
    f.Edit8.settext(std::to_string(NP));
    showchanged(f, true);
    if (method == 1) {
        ui::LineSeries& progress = f.Chart6.series(0);
        progress.clear();
        for (int k = 0; k < std::min(gene, MAX_GEN); k++)
            progress.add(k, L1gen[k]);
    }
    f.plotprof(curdata);
}

} // namespace

void TForm1::Button4Click() {
    Edit4.settext("-->Fit started, wait for a while");
    repaint();
    multifit = 0;
    setxwin(curdata);
    readgrids(curdata);
    std::string refusal = stackcheck(false);
    if (!refusal.empty()) {
        Edit4.settext(refusal);
        return;
    }
    fitandshow(*this, false);
}

void TForm1::Button12Click() {
    std::string refusal = mfitslotcheck();
    if (refusal.empty()) {
        setxwin(curdata);
        for (int s = 0; s < ndata; s++)
            readdatarow(s);
        readlayrows(curdata);
        refusal = mfitmodelcheck();
    }
    // Checked before the mode changes, so that Recov after a refusal still
    // works on the mode of the fit that ran.
    if (refusal.empty()) refusal = stackcheck(true);
    if (!refusal.empty()) {
        Edit4.settext(refusal);
        return;
    }
    multifit = 1;
    fitandshow(*this, true);
}

void TForm1::Button9Click() {
    if (!recovstart()) return;
    showchanged(*this, false);
    plotprof(curdata);
}
