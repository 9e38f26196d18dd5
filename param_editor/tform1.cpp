// Construction of the editor's window: controls, captions, headers, defaults.
#include "param_editor/tform1.h"

#include <algorithm>
#include <tuple>

#include "param_editor/editorslots.h"
#include "platform/textutil.h"

using namespace editor;

namespace {

const char* const layerheaders[LAYER_COLS] = {
    "Layer",    "typ", "materi", "dens[g]", "min",    "max",     "fit",
    "thick[A]", "min", "max",    "fit",     "sig[A]", "min",     "max",
    "fit",      "mag", "min",    "max",     "fit",    "rept(G)", "join(G)"};
const int layerwidths[LAYER_COLS] = {42, 42, 42, 42, 38, 37, 21, 42, 39, 38, 19,
                                     42, 40, 41, 19, 45, 41, 39, 21, 41, 36};

const char* const dataheaders[DATA_COLS] = {"Data",    "x0sift", "min", "max", "fit",
                                            "Log(I0)", "min",    "max", "fit", "BG(cnt)",
                                            "min",     "max",    "fit"};
const int datawidths[DATA_COLS] = {38, 53, 48, 43, 20, 51, 43, 42, 18, 53, 46, 40, 18};

const char* const headerlabels[HEADER_ROWS] = {"simul/fit   (0/1)",
                                               "Lin/Log     (0/1)",
                                               "Xray/Neutrn (0/1)",
                                               "θ/2θ/q  (0/1/2)",
                                               "nonmag/+/-(0/1/-1)",
                                               "λ [A]",
                                               "⊿θ[FWHM x-unit]",
                                               "x-min",
                                               "x-max"};

const char* const countlabels[COUNT_ROWS] = {"NLAY", "GLAY", "Layall"};

constexpr int ROW_HEIGHT = 17;

// The pixels the layer grid's 21 columns and the data-set grid's 13 take,
// measured once at the default font (DejaVu Sans, 9 points), with the values
// of a file: seven digits, bounds, flags, a long material name. The grids get
// at least this room; at another font the columns still fit their texts and
// the grids scroll.
constexpr int LAYER_GRID_ROOM = 1180, DATA_GRID_ROOM = 660;

} // namespace

TForm1::TForm1() {
    setcaption("Tolmo_Param_Editor_2018");
    // The grids' columns are fitted to their headers before the window is laid out.
    writeheaders();
    placecontrols();
    Button1.onclick([this] { Button1Click(); });
    Button2.onclick([this] { Button2Click(); });
    Button3.onclick([this] { Button3Click(); });
    Button4.onclick([this] { Button4Click(); });
    Button5.onclick([this] { Button5Click(); });
    Button6.onclick([this] { Button6Click(); });
    Button7.onclick([this] { Button7Click(); });
    Button8.onclick([this] { Button8Click(); });

    for (ui::Edit* e : {&Edit1, &Edit2, &Edit3, &Edit4})
        e->settext("");
    Edit5.settext("1");
    Edit6.settext("2");
    curdata = 0;
    Memo1.clear();
}

void TForm1::sizegrids() {
    for (ui::Grid* g : {&StringGrid1, &StringGrid2, &StringGrid3, &StringGrid4})
        g->setrowheight(ROW_HEIGHT);
    for (int c = 0; c < LAYER_COLS; ++c)
        StringGrid1.setcolwidth(c, layerwidths[c]);
    for (int c = 0; c < DATA_COLS; ++c)
        StringGrid2.setcolwidth(c, datawidths[c]);
    for (int c = 0; c < 2; ++c)
        StringGrid4.setcolwidth(c, 54);
    StringGrid3.setcolwidth(0, 110);
    // A header value of a user's file reads whole.
    StringGrid3.setcolwidth(1, std::max(110, StringGrid3.widthfor(WIDEST_FIXED_GENERALFLOAT)));
}

void TForm1::placecontrols() {
    // Each path edit with its label above it, in rows of the same pitch, so
    // that a label stands clear of the edit of the row above.
    int top = 12;
    for (auto [button, label, edit] :
         {std::tuple{&Button1, &Label5, &Edit1}, std::tuple{&Button2, &Label6, &Edit2},
          std::tuple{&Button3, &Label7, &Edit3}}) {
        button->setbounds(24, top, 75, 25);
        label->setbounds(120, top - 12, 120, 14);
        edit->setbounds(120, top + 2, 537, 21);
        top += 35;
    }
    Edit4.setbounds(24, 120, 633, 21);
    Edit4.setcolor(ui::grey);
    Edit4.setfontcolor(ui::red);
    Edit4.setstatusline(true);

    // The grids get the room a file's values need, or more where their
    // headers ask for it; what stands right of the data-set grid moves along,
    // and the header grid stays clear of the memo. Values that outgrow a grid
    // make it scroll sideways; the data-set grid keeps room for that scroll
    // bar below its one row, taken from the layer grid's height, the header
    // grid below its rows, and the count grid moves down by as much.
    sizegrids();
    const int scrollbar = StringGrid2.scrollbarextent();
    constexpr int layerheight = 236, dataheight = 40;
    StringGrid1.setbounds(24, 240 + scrollbar,
                          std::max({809, LAYER_GRID_ROOM, StringGrid1.fullwidth(layerheight)}),
                          layerheight - scrollbar);
    StringGrid2.setbounds(25, 177,
                          std::max({528, DATA_GRID_ROOM, StringGrid2.fullwidth(dataheight)}),
                          dataheight + scrollbar);
    const int side = std::max(568, StringGrid2.left() + StringGrid2.width() + 15);
    Label1.setbounds(25, 160, 120, 14);
    Label8.setbounds(side, 128, 89, 14);
    Memo1.setbounds(side, 144, 89, 89);
    Button8.setbounds(side + 96, 196, 60, 25);
    constexpr int countheight = COUNT_ROWS * ROW_HEIGHT + 4;
    StringGrid4.setbounds(side + 168, 176 + scrollbar, StringGrid4.fullwidth(countheight),
                          countheight);
    const int headerleft = std::max(680, side + Memo1.width() + 12);
    const int headerheight = HEADER_ROWS * ROW_HEIGHT + 4 + scrollbar;
    StringGrid3.setbounds(headerleft, 8, StringGrid3.fullwidth(headerheight), headerheight);
    StringGrid3.setcolor(ui::white);
    StringGrid3.setenabled(false);
    StringGrid4.setcolor(ui::grey);
    StringGrid4.seteditable(false);
    Label2.setbounds(24, 224 + scrollbar, 120, 14);

    const int right = std::max({StringGrid1.left() + StringGrid1.width(),
                                StringGrid3.left() + StringGrid3.width(),
                                StringGrid4.left() + StringGrid4.width()});
    setbounds(26, 33, right + 24, 545);

    Label3.setbounds(24, 493, 56, 16);
    Edit5.setbounds(80, 490, 40, 21);
    Button5.setbounds(128, 488, 75, 25);
    Button6.setbounds(208, 488, 75, 25);
    Label4.setbounds(296, 493, 76, 16);
    Edit6.setbounds(372, 490, 40, 21);
    Button7.setbounds(420, 488, 75, 25);
    Button4.setbounds(StringGrid1.left() + StringGrid1.width() - 75, 488, 75, 25);
}

void TForm1::writeheaders() {
    for (int c = 0; c < LAYER_COLS; ++c)
        StringGrid1.setcell(c, 0, layerheaders[c]);
    for (int c = 0; c < DATA_COLS; ++c)
        StringGrid2.setcell(c, 0, dataheaders[c]);
    for (int r = 0; r < HEADER_ROWS; ++r)
        StringGrid3.setcell(0, r, headerlabels[r]);
    for (int r = 0; r < COUNT_ROWS; ++r)
        StringGrid4.setcell(0, r, countlabels[r]);
}
