// The x window, the plots of one slot and the "Plot" command.
#include "analysis/simulate.h"
#include "analysis/tform1.h"
#include "analysis/xwindow.h"
#include "model/groups.h"
#include "model/profile.h"
#include "platform/textutil.h"

void TForm1::setxwin(int s) {
    data& d = datasets[s];
    // The edits are rewritten with what applyxwin stored, so they show the window as actually
    // kept.
    applyxwin(d, Edit23.text(), Edit24.text());
    Edit23.settext(generalfloat(d.xmin));
    Edit24.settext(generalfloat(d.xmax));
}

void TForm1::plotdata(int s, int m, int c, bool window) {
    ui::LineSeries& meas = Chart1.series(m);
    ui::LineSeries& model = Chart1.series(c);
    // Adds to both series without clearing them; callers clear first or the points pile up.
    for (const curvepoint& p : curvepoints(s, window)) {
        meas.add(p.x, p.meas);
        model.add(p.x, p.model);
    }
}

void TForm1::plotprof(int s) {
    const int n = refreshprofile(s);
    ui::LineSeries& profile = Chart2.series(0);
    // Unlike plotdata, the profile series is cleared here, so each call replaces it.
    profile.clear();
    for (int j = 0; j < n; ++j)
        profile.add(profz[j], profrho[j]);
}

void TForm1::clearchart1() {
    for (int i = 0; i < Chart1.seriescount(); ++i)
        Chart1.series(i).clear();
}

void TForm1::Button6Click() {
    const int s = curdata;
    setxwin(s);
    // The window is applied before the grids are read, so both reach the records before the stack
    // is built.
    readgrids(s);
    char msg[MSG_LEN] = "";
    // Without its stack the curve would be that of bare ambient, under an OK.
    if (setlayall(s, msg) != 0) {
        Edit4.settext(msg);
        return;
    }
    // Ties are shown after the stack is built and before the curve is computed.
    showlinks(s);
    const int r = calcmodel(s, msg);
    Edit4.settext(msg);
    if (r != 0) return;
    // The chart is cleared only after the curve succeeds, so a failed run keeps the previous plot.
    clearchart1();
    plotdata(s, 0, 1, true);
    plotprof(s);
}
