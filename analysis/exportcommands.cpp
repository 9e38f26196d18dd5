// Plot All, Clear Plot and the exports of curves and profiles.
#include "analysis/exportfiles.h"
#include "analysis/fitchecks.h"
#include "analysis/tform1.h"
#include "model/fresnel.h"

#include <functional>

namespace {

// An export of the current slot to the name chosen in dialog. A slot that
// holds nothing loaded or nothing the export writes (has), a value that is
// not a number and a file that cannot be written are told in the status
// line, with Edit2 and every file left as they were; with nothing to write
// no name is asked for. A written file takes back the failure of an earlier
// one.
void exportcurrent(TForm1& f, ui::SaveDialog& dialog, bool (*has)(int),
                   const std::function<int(int, const std::string&, std::string*)>& write) {
    if (!slotloaded(curdata) || !has(curdata)) {
        f.writefailure.show(exportmsg(EXPORT_EMPTY, ""));
        return;
    }
    if (!dialog.execute() || dialog.filename().empty()) return;
    std::string path = dialog.filename();
    std::string reason;
    int result = write(curdata, path, &reason);
    if (result != EXPORT_OK) {
        f.writefailure.show(exportmsg(result, path, reason));
        return;
    }
    f.Edit2.settext(path);
    f.writefailure.takeback();
}

} // namespace

void TForm1::Button10Click() {
    for (int k = 0; k < MAX_FILE; k++) {
        Chart1.series(2 * k).clear();
        Chart1.series(2 * k + 1).clear();
        // An empty slot's window would reach the edits and, through them,
        // the current slot at its next plot.
        if (k >= ndata) continue;
        setxwin(k);
        char msg[MSG_LEN];
        if (RFflag) calcRF(k, msg);
        plotdata(k, 2 * k, 2 * k + 1, true);
    }
}

void TForm1::Button11Click() {
    clearchart1();
}

void TForm1::Button7Click() {
    exportcurrent(*this, SaveDialog3, hascurve,
                  [](int s, const std::string& path, std::string* reason) {
                      return savedatafit(s, RFflag, path, reason);
                  });
}

void TForm1::Button8Click() {
    exportcurrent(*this, SaveDialog2, hascurve, savedata);
}

void TForm1::Button15Click() {
    exportcurrent(*this, SaveDialog2, hascurve, savefit);
}

void TForm1::Button14Click() {
    exportcurrent(*this, SaveDialog3, hasprofile, saveprofile);
}
