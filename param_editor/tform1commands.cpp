// Commands of the editor's window. Each copies the grids into a paramsheet,
// runs the core on the editor's tables and shows the result.
#include "param_editor/tform1.h"

#include "model/paramwriter.h"
#include "model/status.h"
#include "param_editor/editorread.h"
#include "param_editor/editorslots.h"
#include "param_editor/layerlist.h"
#include "param_editor/writeout.h"
#include "platform/convert.h"
#include "platform/paths.h"

using namespace editor;

namespace {

// Writes text into a cell unless it holds it already, so that a redraw of
// the whole sheet touches only what changed.
void putcell(ui::Grid& grid, int col, int row, const std::string& text) {
    if (grid.cell(col, row) != text) grid.setcell(col, row, text);
}

// nglay and layall anew from the type tokens of the committed model of slot
// c; msg gets the status text. Result as resetlay.
int typecheck(int c, char* msg) {
    model& m = models[c];
    m.nglay = 0;
    m.layall = 0;
    return resetlay(m, links[c], m.nlay, msg);
}

} // namespace

// The sheet of 4000 texts is kept off the stack.
std::unique_ptr<paramsheet> TForm1::readsheet() const {
    auto s = std::make_unique<paramsheet>();
    for (int r = 0; r < HEADER_ROWS; ++r)
        s->header[r] = StringGrid3.cell(1, r);
    for (int c = 0; c < DATA_COLS; ++c)
        s->dataset[c] = StringGrid2.cell(c, 1);
    for (int r = 0; r < COUNT_ROWS; ++r)
        s->counts[r] = StringGrid4.cell(1, r);
    for (int r = 1; r < LAYER_ROWS; ++r)
        for (int c = 0; c < LAYER_COLS; ++c)
            s->layers[r][c] = StringGrid1.cell(c, r);
    return s;
}

void TForm1::writecounts(const paramsheet& s) {
    for (int r = 0; r < COUNT_ROWS; ++r)
        putcell(StringGrid4, 1, r, s.counts[r]);
}

void TForm1::writesheet(const paramsheet& s) {
    for (int r = 0; r < HEADER_ROWS; ++r)
        putcell(StringGrid3, 1, r, s.header[r]);
    for (int c = 0; c < DATA_COLS; ++c)
        putcell(StringGrid2, c, 1, s.dataset[c]);
    writecounts(s);
    for (int r = 1; r < LAYER_ROWS; ++r)
        for (int c = 0; c < LAYER_COLS; ++c)
            putcell(StringGrid1, c, r, s.layers[r][c]);
}

void TForm1::listmaterials() {
    Memo1.clear();
    mflist = listmf(mfdir);
    Memo1.add(mflist);
}

// After a successful read of parpath into the edited slot.
void TForm1::showread() {
    curdata = EDITSLOT;
    Edit1.settext(parpath);
    Edit2.settext(datafile);
    const auto sheet = readsheet();
    paramsheet& s = *sheet;
    clearmodel(s);
    showheader(datasets[EDITSLOT], models[EDITSLOT], curdata, s);
    curfname = s.dataset[0];
    showlayrows(models[EDITSLOT], s);
    writesheet(s);
    listmaterials();
}

void TForm1::Button1Click() {
    const std::string dir = programdir();
    const std::string path = dir + "template/template.par";
    char msg[MSG_LEN];
    const int r = readparam(EDITSLOT, path, msg);
    Edit4.settext(msg);
    if (r != PAR_OK) return;
    parpath = path;
    mfdir = dir + "template/";
    showread();
}

void TForm1::Button2Click() {
    if (!OpenDialog1.execute()) return;
    const std::string path = OpenDialog1.filename();
    char msg[MSG_LEN];
    const int r = readparam(EDITSLOT, path, msg);
    Edit4.settext(msg);
    if (r != PAR_OK) return;
    parpath = path;
    mfdir = pardir;
    showread();
}

void TForm1::Button3Click() {
    const int c = curdata;
    if (models[c].nlay == 0) return;
    const auto sheet = readsheet();
    paramsheet& s = *sheet;
    commitgrids(s, datasets[c], models[c]);
    char msg[MSG_LEN];
    const int r = typecheck(c, msg);
    Edit4.settext(msg);
    showcounts(models[c], s);
    writecounts(s);
    if (r != 0) return;
    if (checknames(models[c], msg) != 0 || checklines(datasets[c], models[c], msg) != 0) {
        Edit4.settext(msg);
        return;
    }
    if (!SaveDialog1.execute()) return;
    const std::string path = SaveDialog1.filename();
    const std::string failed = writeparamfile(datasets[c], models[c], path);
    if (!failed.empty()) {
        Edit4.settext(failed);
        return;
    }
    Edit3.settext(path);
}

void TForm1::Button4Click() {
    model& m = models[EDITSLOT];
    m.nlay = 0;
    m.nglay = 0;
    m.layall = 0;
    for (ui::Edit* e : {&Edit1, &Edit2, &Edit3, &Edit4})
        e->settext("");
    Edit5.settext("1");
    Edit6.settext("2");
    Memo1.clear();
    const auto sheet = readsheet();
    paramsheet& s = *sheet;
    clearsheet(s);
    writesheet(s);
}

// After a list operation that gave code and msg: a refusal is shown and
// changes nothing; otherwise the layer grid is redrawn from the list and
// (once a file was read) committed and type-checked. emptybelow empties the
// row below the last.
void TForm1::aftermove(int code, const char* msg, bool emptybelow) {
    if (code != 0) {
        Edit4.settext(msg);
        return;
    }
    const model& m = models[EDITSLOT];
    const auto sheet = readsheet();
    paramsheet& s = *sheet;
    showlayrows(m, s);
    if (emptybelow && m.nlay + 1 < LAYER_ROWS)
        for (auto& cell : s.layers[m.nlay + 1])
            cell.clear();
    writesheet(s);
    const int c = curdata;
    if (models[c].nlay == 0) return;
    commitgrids(s, datasets[c], models[c]);
    char text[MSG_LEN];
    typecheck(c, text);
    Edit4.settext(text);
    showcounts(models[c], s);
    writecounts(s);
}

void TForm1::Button5Click() {
    const int a = strtoint(Edit5.text());
    char msg[MSG_LEN];
    aftermove(inslay(models[EDITSLOT], a, msg), msg, false);
}

void TForm1::Button6Click() {
    const int a = strtoint(Edit5.text());
    char msg[MSG_LEN];
    aftermove(dellay(models[EDITSLOT], a, msg), msg, true);
}

void TForm1::Button7Click() {
    const int a = strtoint(Edit5.text());
    const int b = strtoint(Edit6.text());
    char msg[MSG_LEN];
    aftermove(copylay(models[EDITSLOT], a, b, msg), msg, false);
}

void TForm1::Button8Click() {
    listmaterials();
}
