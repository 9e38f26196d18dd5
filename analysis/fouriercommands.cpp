// The Fourier page's commands: the two loads, FT and Save FT, each over its
// core in fourier/.
#include "analysis/tform1.h"

#include "fourier/ftcommands.h"
#include "fourier/ftdata.h"
#include "fourier/ftreader.h"
#include "platform/convert.h"
#include "platform/paths.h"
#include "platform/textutil.h"

namespace {

constexpr int FT_NSERIES = 5; // Chart5: the last DFT and the four wavelet scales

} // namespace

void TForm1::clearftcharts() {
    Chart3.series(0).clear();
    Chart3.series(1).clear();
    Chart4.series(0).clear();
    for (int s = 0; s < FT_NSERIES; ++s)
        Chart5.series(s).clear();
}

void TForm1::readftfile(double lamda) {
    char msg[MSG_LEN];
    const int result = ftload(ftfile, lamda, msg);
    Edit4.settext(msg);
    Edit14.settext(msg);
    if (result != FT_OK) return;
    Edit11.settext(formatstr("%.8f", ftset.q_min));
    Edit12.settext(formatstr("%.8f", ftset.q_max));
    Edit13.settext(formatstr("%.8f", ftset.q_critical));
}

// A load that reads nothing (refused, or abandoned on a number that does not
// convert) keeps the record's curve, and FT and Save FT go on working on it;
// so Edit9 names the record's file once the load ends, never the file just
// chosen before it is read, and Chart3 shows the record's curve.
void TForm1::loadft(const std::function<void()>& load) {
    clearftcharts();
    try {
        load();
    } catch (...) {
        showftrecord();
        throw;
    }
    showftrecord();
}

void TForm1::showftrecord() {
    Chart3.series(0).clear();
    for (int i = 0; i < ftset.npt; ++i)
        Chart3.series(0).add(ftset.q[i], ftset.I[i]);
    Edit9.settext(ftset.fname);
}

void TForm1::showft(const ftshown& shown) {
    Edit14.settext(shown.status);
    if (shown.window) {
        Edit11.settext(shown.qmin);
        Edit12.settext(shown.qmax);
    }
    if (shown.critical) Edit13.settext(shown.qcritical);
    if (shown.prefit) {
        Edit17.settext(shown.dens);
        Edit18.settext(shown.rough);
    }
}

void TForm1::plotft() {
    Chart3.series(1).clear();
    Chart4.series(0).clear();
    for (int i = 0; i < ftset.npt; ++i) {
        if (ftset.fringetype == 1) Chart3.series(1).add(ftset.q[i], ftset.IRF[i]);
        Chart4.series(0).add(ftset.q[i], ftset.fringe[i]);
    }
    RG2.setitemindex(ftset.transform);
    for (int s = 0; s < FT_NSERIES; ++s)
        Chart5.series(s).clear();
    const int nbin = static_cast<int>(ftset.Bin_No);
    for (int b = 0; b < nbin; ++b) {
        if (ftset.transform == 0) {
            Chart5.series(FT_NSERIES - 1).add(ftset.dgrid[b], ftset.ftamp[b]);
            continue;
        }
        Chart5.series(0).add(ftset.dgrid[b], ftset.ftamp[b]);
        for (int s = 0; s < FT_NSCALE; ++s)
            Chart5.series(s + 1).add(ftset.dgrid[b], ftset.wavamp[s][b]);
    }
}

void TForm1::Button19Click() {
    RG0.setitemindex(0);
    RG1.setitemindex(0);
    ftset.ftdone = 0;
    ftdir = programdir();
    ftfile = ftdir + "template/template.dat";
    ftset.xaxis = 0;
    Edit10.settext("1.54");
    RG1.setitemindex(ftset.xaxis);
    loadft([this] { readftfile(1.54); });
}

void TForm1::Button20Click() {
    ftset.ftdone = 0;
    if (OpenDialog2.execute()) {
        ftfile = OpenDialog2.filename();
        ftdir = extractfilepath(ftfile);
    }
    ftset.xaxis = RG1.itemindex();
    loadft([this] {
        if (trim(Edit10.text()).empty()) {
            Edit14.settext("--->Error set lamda");
            return;
        }
        Edit14.settext("--->OK");
        readftfile(strtofloat(Edit10.text()));
    });
}

void TForm1::Button21Click() {
    const ftedits edits{Edit11.text(), Edit12.text(), Edit13.text(), Edit15.text(), Edit16.text()};
    ftshown shown;
    int result;
    try {
        result = ftcommand(edits, shown);
    } catch (...) {
        showft(shown);
        throw;
    }
    showft(shown);
    if (result == FT_OK) plotft();
}

void TForm1::Button22Click() {
    std::string msg;
    if (ftsave(msg) != FT_NOTHING) Edit14.settext(msg);
}
