// Construction of the maker's window: controls, captions, headers, defaults.
#include "material_maker/tform1.h"

#include "material_maker/atomtable.h"
#include "material_maker/materifile.h"

namespace {

// Order follows the COL_ constants; "mass(g/cm3)" heads COL_DENS, the density column.
const char* const elementheaders[ELEMENT_COLS] = {
    "Element", "Z",           "A [g/mol]",   "f1 (Z-f')",  "f2 (f'')",
    "bc [fm]", "σabs[barn]",  "mass(g/cm3)", " mol ratio", "δ[ ]",
    "β[ ]",    "sld_re[A-2]", "sld_im[A-2]"};

// Column 0 labels the row, 1 to 7 take the seven means and 8 to 11 the optics that calcsheet
// writes from grid2[8].
const char* const compoundheaders[COMPOUND_COLS] = {
    "Compound",   "ave Z",    "A [g/mol]", "f1 (Z-f')", "f2 (f'')",    "bc [fm]",
    "σabs[barn]", "ave mass", "δ[ ]",      "β[ ]",      "sld_re[A-2]", "sld_im[A-2]"};

constexpr int CELL_WIDTH = 84;
constexpr int GRID_LEFT = 8;
// 13 * 84 + 4 = 1096, so SIDE_LEFT is 8 + 1096 + 12 = 1116 and the window is 1246 wide.
constexpr int GRID_WIDTH = ELEMENT_COLS * CELL_WIDTH + 4;
constexpr int SIDE_LEFT = GRID_LEFT + GRID_WIDTH + 12;

} // namespace

TForm1::TForm1() {
    setcaption("Grelfo          2018");
    placecontrols();
    Button1.onclick([this] { Button1Click(); });
    Button5.onclick([this] { Button5Click(); });
    Button4.onclick([this] { Button4Click(); });
    Button2.onclick([this] { Button2Click(); });
    Button3.onclick([this] { Button3Click(); });
    RB0.onclick([this] { RB0Click(); });
    RB1.onclick([this] { RB1Click(); });
    RB2.onclick([this] { RB2Click(); });
    for (ui::SaveDialog* dialog : {&SaveDialog1, &SaveDialog2}) {
        dialog->setdefaultext("mf");
        dialog->setfilter("materi file (.mf)|*.mf");
        dialog->setnamerule(materifilename);
    }

    // Shows the NIST range, matching RB0, which starts checked.
    showrange(TABLE_NIST);
    writeheaders();
    Edit1.settext("1.54");
    // readatom returns 0 on success; the status line reports the result.
    Edit2.settext(readatom() == 0 ? "--->OK Read Atom" : "--->Error read atom table");
}

void TForm1::placecontrols() {
    setbounds(-1, -1, SIDE_LEFT + 130, 372);
    // Nine rows of 24 pixels, the header and eight elements, so the grid ends at 228, just above
    // StringGrid2 at 236.
    StringGrid1.setbounds(GRID_LEFT, 8, GRID_WIDTH, 9 * 24 + 4);
    // Read-only, because calcsheet alone fills the compound row.
    StringGrid2.setbounds(GRID_LEFT, 236, COMPOUND_COLS * CELL_WIDTH + 4, 2 * 24 + 4);
    StringGrid2.seteditable(false);
    StringGrid2.setcolor(ui::grey);
    for (int c = 0; c < ELEMENT_COLS; ++c)
        StringGrid1.setcolwidth(c, CELL_WIDTH);
    for (int c = 0; c < COMPOUND_COLS; ++c)
        StringGrid2.setcolwidth(c, CELL_WIDTH);

    Label4.setbounds(GRID_LEFT, 300, 64, 24);
    Edit4.setbounds(GRID_LEFT + 64, 298, 80, 24);
    Label2.setbounds(GRID_LEFT + 152, 300, 24, 24);
    Label3.setbounds(GRID_LEFT + 180, 300, 64, 24);
    Edit3.setbounds(GRID_LEFT + 244, 298, 80, 24);
    Edit2.setbounds(GRID_LEFT, 332, GRID_WIDTH, 24);
    Edit2.setcolor(ui::grey);
    Edit2.setstatusline(true);

    Label1.setbounds(SIDE_LEFT, 10, 110, 20);
    Edit1.setbounds(SIDE_LEFT, 30, 110, 24);
    RB0.setbounds(SIDE_LEFT, 66, 110, 22);
    RB1.setbounds(SIDE_LEFT, 90, 110, 22);
    RB2.setbounds(SIDE_LEFT, 114, 110, 22);
    int top = 150;
    // Stacked 40 pixels apart, at 150, 190, 230, 270 and 310.
    for (ui::Button* b : {&Button1, &Button5, &Button4, &Button2, &Button3}) {
        b->setbounds(SIDE_LEFT, top, 110, 30);
        top += 40;
    }
}

// Only row 0 holds headers; clearsheet and writesheet touch rows 1 to 8, so the headers survive
// every command.
void TForm1::writeheaders() {
    for (int c = 0; c < ELEMENT_COLS; ++c)
        StringGrid1.setcell(c, 0, elementheaders[c]);
    for (int c = 0; c < COMPOUND_COLS; ++c)
        StringGrid2.setcell(c, 0, compoundheaders[c]);
}
