// Commands of the maker's window. Each copies the controls into a
// makersheet, runs the core on it and shows the result.
#include "material_maker/tform1.h"

#include "material_maker/materifile.h"

namespace {

// The wavelength range of each table set, as the range edits show it.
const struct {
    const char* lmax;
    const char* lmin;
} setranges[] = {{"1239.", "0.01"}, {"1239.", "0.42"}, {"2.89", "0.10"}};

} // namespace

void TForm1::showrange(tableset set) {
    Edit3.settext(setranges[set].lmax);
    Edit4.settext(setranges[set].lmin);
}

makersheet TForm1::readsheet() const {
    makersheet s;
    for (int r = 0; r <= ELEMENT_ROWS; ++r)
        for (int c = 0; c < ELEMENT_COLS; ++c)
            s.grid1[r][c] = StringGrid1.cell(c, r);
    for (int c = 0; c < COMPOUND_COLS; ++c)
        s.grid2[c] = StringGrid2.cell(c, 1);
    s.edit1 = Edit1.text();
    s.edit2 = Edit2.text();
    s.set = RB0.checked() ? TABLE_NIST : RB1.checked() ? TABLE_HENKE : TABLE_SASAKI;
    return s;
}

void TForm1::writesheet(const makersheet& s) {
    for (int r = 1; r <= ELEMENT_ROWS; ++r)
        for (int c = 0; c < ELEMENT_COLS; ++c)
            StringGrid1.setcell(c, r, s.grid1[r][c]);
    for (int c = 0; c < COMPOUND_COLS; ++c)
        StringGrid2.setcell(c, 1, s.grid2[c]);
    Edit2.settext(s.edit2);
}

void TForm1::runsheet(bool typeddensity) {
    makersheet s = readsheet();
    try {
        calcsheet(s, typeddensity);
    } catch (...) {
        // The rows done before the bad number keep their new cells.
        writesheet(s);
        throw;
    }
    writesheet(s);
}

void TForm1::Button1Click() {
    runsheet(false);
}

void TForm1::Button5Click() {
    runsheet(true);
}

void TForm1::Button4Click() {
    makersheet s = readsheet();
    clearsheet(s);
    writesheet(s);
}

void TForm1::RB0Click() {
    showrange(TABLE_NIST);
}
void TForm1::RB1Click() {
    showrange(TABLE_HENKE);
}
void TForm1::RB2Click() {
    showrange(TABLE_SASAKI);
}

void TForm1::writemateri(ui::SaveDialog& dialog, const ui::Grid& grid) {
    if (!dialog.execute()) return;
    std::string sources[MATERI_SOURCES];
    for (int c = 1; c <= 7; ++c)
        sources[c - 1] = grid.cell(c, 1);
    sources[7] = Edit1.text();
    const std::string msg = writematerifile(dialog.filename(), sources);
    if (msg.empty())
        writefailure.takeback();
    else
        writefailure.show(msg);
}

void TForm1::Button2Click() {
    writemateri(SaveDialog1, StringGrid1);
}

void TForm1::Button3Click() {
    writemateri(SaveDialog2, StringGrid2);
}
