// Construction of the analysis program's window: controls, captions, headers,
// charts, dialogs and the start values of the program's globals.
#include "analysis/tform1.h"

#include "analysis/cells.h"
#include "analysis/fitcells.h"
#include "analysis/slotstate.h"
#include "fourier/ftdata.h"
#include "platform/textutil.h"

#include <algorithm>

namespace {

const char* const layerheaders[LAYER_COLS] = {
    "Layer", "typ",    "materi", "dens[g]", "min", "max", "fit", "thick[A]", "min", "max",
    "fit",   "sig[A]", "min",    "max",     "fit", "mag", "min", "max",      "fit"};

const char* const dataheaders[DATA_COLS] = {"Data",    "x0sift", "min", "max", "fit",
                                            "Log(I0)", "min",    "max", "fit", "BG(cnt)",
                                            "min",     "max",    "fit"};

const char* const headerlabels[HEADER_ROWS] = {
    "simul/fit (0/1)", "Xray/Neutrn (0/1)", "θ/2θ/q (0/1/2)", "λ [A]",
    "non_mag/mag_pol", "⊿θ[FWHM x-unit]",   "x-min",          "x-max"};

// Chart1's twelve series: measured and model curve of each of the six slots.
constexpr ui::Color chart1colors[12] = {{0, 0, 0}, {255, 0, 128}, {0, 64, 64}, {0, 255, 255},
                                        {0, 0, 0}, {0, 255, 128}, {64, 0, 0},  {255, 128, 0},
                                        {0, 0, 0}, {0, 255, 255}, {0, 0, 0},   {255, 128, 128}};

constexpr ui::Color chart5colors[5] = {
    {0, 0, 0}, {128, 0, 255}, {0, 255, 0}, {255, 128, 0}, {255, 0, 0}};

constexpr int GRID_ROW_HEIGHT = 17;

// Chart1's design width and the gap between it and the column of controls
// right of it; the header grid's design width in that column, left of the
// counts. A header grid wider than that reaches left into the chart.
constexpr int CHART1_WIDTH = 817, CHART1_GAP = 7, HEADER_GRID_WIDTH = 232;
// The height of the upper sheets' charts: what the sheets hold under any
// style's tabs.
constexpr int UPPER_CHART_HEIGHT = 417;

// The window's design size, and the width it takes on a 1600 x 1000 screen
// with room for the window frame: the grids' values widen their columns, and
// the layer grid takes every pixel the screen leaves.
constexpr int DESIGN_WIDTH = 1205, DESIGN_HEIGHT = 754, MAX_WIDTH = 1588;

// The design of the two page controls: the upper one's width, the lower one's
// top and height, the layer grid's width and height, and the width of what
// stands right of the layer grid (the method and GA settings, the data-set
// grid, the fit buttons). Whatever the window grows beyond its design
// widens these.
constexpr int PAGE_WIDTH = 1193;
constexpr int LOWER_TOP = 464, LOWER_HEIGHT = 257;
constexpr int LAYER_GRID_WIDTH = 729, LAYER_GRID_HEIGHT = 201;
constexpr int FIT_AREA_WIDTH = 444, FIT_AREA_GAP = 7;
// The pixels the data-set grid's thirteen columns take, measured once at the
// default font (DejaVu Sans, 9 points), with what a load or a fit writes
// there: values of seven digits, bounds, flags. The grid gets at least this
// room, taken from the layer grid, which scrolls in any case; at another font
// the columns still fit their texts and the grid scrolls. It starts
// DATA_GRID_OUTSET pixels left of the fit area and of the radio group above it.
constexpr int DATA_GRID_ROOM = 600, DATA_GRID_OUTSET = 2;
// The "Fit info and utilities" sheet: the two charts' design width, the memo's
// left edge and the two columns of buttons beside it, all moving right with
// what the window grows.
constexpr int INFO_CHART_WIDTH = 390, INFO_MEMO_LEFT = 786, INFO_BUTTONS_LEFT = 998;
// Room the window frame and the lower sheets' margins take from the screen.
constexpr int FRAME_ROOM = 32;

} // namespace

TForm1::TForm1() {
    setcaption("Tolmo v.4     2018");
    // The grids' columns are fitted to their headers before the pages are laid out.
    writeheaders();
    const int extra = placelowerpages();
    placemodelpage(extra);
    placefourierpage(extra);
    makecharts();
    setdialogs();
    connect();

    Edit10.settext("1.54");
    Edit15.settext("1000");
    Edit16.settext("200");
    Edit19.settext("15");
    Edit20.settext("200");
    Edit21.settext("0.");
    Edit22.settext("0.");
    for (ui::Edit* e : {&Edit1, &Edit2, &Edit3, &Edit4, &Edit5, &Edit6, &Edit7, &Edit8, &Edit9,
                        &Edit11, &Edit12, &Edit13, &Edit14, &Edit17, &Edit18, &Edit23, &Edit24})
        e->settext("");
    nambient = Complex(1, 0);
    deg2rad = 0.017453292519943295;
    rad2deg = 57.29577951308232;
    resetslotcounters();
    RFflag = CheckBox1.checked();
    ftset.fname.clear();
    ftset.linlog = 0;
    ftset.xaxis = 1;
    ftset.qarea = 0;
    ftset.qcmode = 1;
    ftset.transform = 0;
    ftset.fringetype = 1;
    // The options above already equal the items, so the handlers change nothing.
    RG0.setitemindex(ftset.linlog);
    RG1.setitemindex(ftset.xaxis);
    RG2.setitemindex(ftset.transform);
    RG3.setitemindex(ftset.qarea);
    RG4.setitemindex(ftset.qcmode);
    RG5.setitemindex(ftset.fringetype);
    RGF.setitemindex(0);
    RGM.setitemindex(1);
    Memo1.clear();
}

void TForm1::placemodelpage(int extra) {
    Plot.setbounds(0, 8, PAGE_WIDTH + extra, 449);

    const int x = CHART1_WIDTH + CHART1_GAP + extra;
    constexpr int w = 356, bw = 86;
    Edit4.setbounds(x, 4, w, 22);
    Button1.setbounds(x, 30, bw, 25);
    Button2.setbounds(x + 92, 30, bw, 25);
    Edit1.setbounds(x, 58, w, 22);
    Button3.setbounds(x, 84, bw, 25);
    Edit3.setbounds(x, 112, w, 22);
    Edit2.setbounds(x, 138, w, 22);
    Label16.setbounds(x, 168, 14, 20);
    Edit21.setbounds(x + 16, 166, 72, 22);
    Label17.setbounds(x + 96, 168, 14, 20);
    Edit22.setbounds(x + 112, 166, 72, 22);
    Label15.setbounds(x + 194, 168, 56, 20);
    Button23.setbounds(x + 252, 165, 56, 25);

    // A header value of a user's file reads whole in the value column; below
    // the rows the grid keeps room for the sideways bar that a wider one brings.
    StringGrid3.setcolwidth(0, 130);
    StringGrid3.setcolwidth(1, std::max(100, StringGrid3.widthfor(WIDEST_FIXED_GENERALFLOAT)));
    StringGrid3.setrowheight(GRID_ROW_HEIGHT);
    const int headerheight = HEADER_ROWS * GRID_ROW_HEIGHT + 4 + StringGrid3.scrollbarextent();
    const int headerwidth = StringGrid3.fullwidth(headerheight);
    const int headerleft = x + HEADER_GRID_WIDTH - std::max(HEADER_GRID_WIDTH, headerwidth);
    StringGrid3.setbounds(headerleft, 196, headerwidth, headerheight);
    Chart1.setbounds(0, 0, headerleft - CHART1_GAP, UPPER_CHART_HEIGHT);
    StringGrid3.setcolor(ui::grey);
    StringGrid3.seteditable(false);
    StringGrid3.setenabled(false);

    const int cx = StringGrid3.left() + StringGrid3.width() + 8;
    int top = 196;
    for (auto [label, edit] : {std::pair{&Label2, &Edit5}, std::pair{&Label3, &Edit6},
                               std::pair{&Label4, &Edit7}, std::pair{&Label5, &Edit8}}) {
        label->setbounds(cx, top + 2, 48, 20);
        edit->setbounds(cx + 50, top, 62, 22);
        edit->setcolor(ui::grey);
        top += 26;
    }
    Button5.setbounds(cx, top + 4, 112, 25);

    // The x-window edits show a file's x limits whole at once, as the header
    // grid above them does, sharing the column's width, each under its word
    // of the label; the row of buttons keeps its gap below them, however high
    // the grid's scroll bar makes it.
    const int below = StringGrid3.top() + StringGrid3.height();
    constexpr int xgap = 8;
    const int xwidth =
        std::min((w - xgap) / 2, std::max(110, Edit23.widthfor(WIDEST_FIXED_GENERALFLOAT)));
    Label18.setbounds(x, below, 2 * xwidth + xgap, 16);
    Label18.alignlastword(xwidth + xgap);
    Edit23.setbounds(x, below + 16, xwidth, 22);
    Edit24.setbounds(x + xwidth + xgap, below + 16, xwidth, 22);
    // These two narrow their font until the widest text fits the column, with
    // the room the font's glyphs may reach past it: half a point at the
    // default 9 pt desktop font, more for a larger one.
    for (ui::Edit* e : {&Edit23, &Edit24})
        e->fitfont(WIDEST_FIXED_GENERALFLOAT);
    const int buttons = Edit23.top() + Edit23.height() + 4;
    Button10.setbounds(x, buttons, bw, 25);
    Button11.setbounds(x + 92, buttons, bw, 25);
    Button12.setbounds(x + 184, buttons, bw, 25);

    Edit4.setcolor(ui::grey);
    Edit4.setreadonly(true);
}

void TForm1::placefourierpage(int extra) {
    const int cw = 296 + extra / 3;
    Chart3.setbounds(0, 0, cw, UPPER_CHART_HEIGHT);
    Chart4.setbounds(cw, 0, cw, UPPER_CHART_HEIGHT);
    Chart5.setbounds(2 * cw, 0, cw, UPPER_CHART_HEIGHT);

    const int a = 892 + extra, b = 1040 + extra;
    constexpr int w = 144, full = 2 * w + 4;
    Edit14.setbounds(a, 0, full, 22);
    Button19.setbounds(a, 26, w, 25);
    Button20.setbounds(b, 26, w, 25);
    Edit9.setbounds(a, 54, full, 22);
    RG1.setbounds(a, 78, w, 40);
    RG0.setbounds(b, 78, w, 40);
    Label6.setbounds(a, 124, 50, 20);
    Edit10.setbounds(a + 52, 122, 80, 22);
    RG3.setbounds(a, 148, w, 40);
    RG4.setbounds(b, 148, w, 40);
    Label7.setbounds(a, 192, w, 18);
    Edit11.setbounds(a, 210, w, 22);
    Label8.setbounds(b, 192, w, 18);
    Edit12.setbounds(b, 210, w, 22);
    Label1.setbounds(a, 238, 70, 20);
    Edit13.setbounds(a + 72, 236, w, 22);
    RG5.setbounds(a, 262, full, 40);
    Label9.setbounds(a, 306, w, 18);
    Edit15.setbounds(a, 324, w, 22);
    Label10.setbounds(b, 306, w, 18);
    Edit16.setbounds(b, 324, w, 22);
    RG2.setbounds(a, 350, 184, 40);
    Button21.setbounds(a + 190, 356, 40, 25);
    Button22.setbounds(a + 234, 356, 58, 25);
    Label11.setbounds(a, 396, 56, 18);
    Edit17.setbounds(a + 58, 394, 84, 22);
    Label12.setbounds(b, 396, 88, 18);
    Edit18.setbounds(b + 90, 394, 54, 22);

    Edit14.setcolor(ui::grey);
    Edit14.setstatusline(true);
    Edit17.setcolor(ui::grey);
    Edit18.setcolor(ui::grey);
}

int TForm1::placelowerpages() {
    StringGrid1.setbounds(4, 2, LAYER_GRID_WIDTH, LAYER_GRID_HEIGHT);
    StringGrid1.setrowheight(GRID_ROW_HEIGHT);
    StringGrid1.setcolwidth(0, 48);
    StringGrid1.setcolwidth(2, 56);
    StringGrid1.setcolwidth(1, 26);
    // Each quantity's value, its minimum and maximum, and its flag; the
    // magnetism's value is as narrow as its bounds.
    for (int q = 0; q < 4; ++q) {
        const int value = LAYER_VALUE_COLS[q];
        StringGrid1.setcolwidth(value, q == MAG_QUANTITY ? 45 : 58);
        StringGrid1.setcolwidth(value + 1, 45);
        StringGrid1.setcolwidth(value + 2, 45);
        StringGrid1.setcolwidth(LAYER_FLAG_COLS[q], 26);
    }
    StringGrid2.setrowheight(GRID_ROW_HEIGHT);
    // Thirteen columns in the width left beside the layer grid: the flags narrow.
    constexpr int datawidths[DATA_COLS] = {38, 46, 40, 40, 14, 44, 36, 36, 14, 44, 36, 36, 14};
    for (int c = 0; c < DATA_COLS; ++c)
        StringGrid2.setcolwidth(c, datawidths[c]);

    // The data-set grid stands beside the layer grid, which takes what the
    // screen leaves. Both scroll sideways once their values outgrow them, with
    // room kept for the scroll bar below their rows.
    const int scrollbar = StringGrid1.scrollbarextent();
    const int dataheight = (MAX_FILE + 1) * GRID_ROW_HEIGHT + 4 + scrollbar;
    const int right = std::max(
        {FIT_AREA_WIDTH, DATA_GRID_ROOM, StringGrid2.fullwidth(dataheight) - DATA_GRID_OUTSET});
    const int layerwidth = MAX_WIDTH - right - FRAME_ROOM;
    const int extra = layerwidth - LAYER_GRID_WIDTH + right - FIT_AREA_WIDTH;
    setbounds(-1, -1, DESIGN_WIDTH + extra, DESIGN_HEIGHT + scrollbar);
    PageControl3.setbounds(0, LOWER_TOP, PAGE_WIDTH + extra, LOWER_HEIGHT + scrollbar);
    StringGrid1.setbounds(4, 2, layerwidth, LAYER_GRID_HEIGHT + scrollbar);

    const int x = StringGrid1.left() + layerwidth + FIT_AREA_GAP;
    RGF.setbounds(x, 0, 280, 40);
    Label13.setbounds(x + 284, 0, 100, 18);
    Edit19.setbounds(x + 284, 18, 92, 22);
    Label14.setbounds(x + 384, 0, 62, 18);
    Edit20.setbounds(x + 384, 18, 60, 22);

    StringGrid2.setbounds(x - DATA_GRID_OUTSET, 44, right + DATA_GRID_OUTSET, dataheight);

    // The row of fit controls below the data-set grid and its room for its bar.
    const int fitrow = StringGrid2.top() + StringGrid2.height();
    CheckBox1.setbounds(x, fitrow + 11, 66, 22);
    Button6.setbounds(x + 70, fitrow + 9, 64, 25);
    RGM.setbounds(x + 140, fitrow, 140, 40);
    Button4.setbounds(x + 288, fitrow + 9, 64, 25);
    Button9.setbounds(x + 358, fitrow + 9, 64, 25);

    const int chartwidth = INFO_CHART_WIDTH + extra / 2;
    Chart2.setbounds(0, 0, chartwidth, 229);
    Chart6.setbounds(chartwidth + 2, 0, chartwidth, 229);
    Memo1.setbounds(INFO_MEMO_LEFT + extra, 2, 206, 224);
    int top = 4;
    for (auto [left, right] : {std::pair{&Button17, &Button7}, std::pair{&Button13, &Button8},
                               std::pair{&Button16, &Button15}, std::pair{&Button18, &Button14}}) {
        left->setbounds(INFO_BUTTONS_LEFT + extra, top, 90, 28);
        right->setbounds(INFO_BUTTONS_LEFT + 94 + extra, top, 92, 28);
        top += 36;
    }
    return extra;
}

void TForm1::makecharts() {
    for (ui::Color c : chart1colors)
        Chart1.addseries(c);
    Chart1.bottomaxis().settitle("x (θ/2θ/q)");
    Chart1.leftaxis().settitle("Log10 ( I )");

    Chart2.addseries(ui::red);
    Chart2.bottomaxis().settitle("Z (Å)");
    Chart2.leftaxis().settitle("Profile (g/cm3)");

    Chart6.addseries(ui::red);
    Chart6.bottomaxis().settitle("Generation");
    Chart6.leftaxis().settitle("L1_norm");
    Chart6.leftaxis().setfixedminimum(0);

    Chart3.addseries(ui::red);
    Chart3.addseries({0, 128, 0});
    Chart3.bottomaxis().settitle("q (1/Å)");
    Chart3.leftaxis().setlogarithmic(true);

    Chart4.addseries(ui::red);
    Chart4.bottomaxis().settitle("q (1/Å)");

    for (ui::Color c : chart5colors)
        Chart5.addseries(c);
    Chart5.bottomaxis().settitle("d (Å)");
}

void TForm1::setdialogs() {
    SaveDialog1.setfilter("*.par|*.par");
    SaveDialog1.setdefaultext("*.par");
    for (ui::SaveDialog* d : {&SaveDialog2, &SaveDialog3}) {
        d->setfilter("*.dat|*.dat");
        d->setdefaultext("*.dat");
    }
    OpenDialog2.setfilter("all|*.*");
    SaveDialog4.setfilter("*.FT|*.FT");
    SaveDialog4.setdefaultext("*.FT");
}

void TForm1::connect() {
    const std::pair<ui::Button*, void (TForm1::*)()> buttons[] = {
        {&Button1, &TForm1::Button1Click},   {&Button2, &TForm1::Button2Click},
        {&Button3, &TForm1::Button3Click},   {&Button4, &TForm1::Button4Click},
        {&Button5, &TForm1::Button5Click},   {&Button6, &TForm1::Button6Click},
        {&Button7, &TForm1::Button7Click},   {&Button8, &TForm1::Button8Click},
        {&Button9, &TForm1::Button9Click},   {&Button10, &TForm1::Button10Click},
        {&Button11, &TForm1::Button11Click}, {&Button12, &TForm1::Button12Click},
        {&Button13, &TForm1::Button13Click}, {&Button14, &TForm1::Button14Click},
        {&Button15, &TForm1::Button15Click}, {&Button16, &TForm1::Button16Click},
        {&Button17, &TForm1::Button17Click}, {&Button18, &TForm1::Button18Click},
        {&Button19, &TForm1::Button19Click}, {&Button20, &TForm1::Button20Click},
        {&Button21, &TForm1::Button21Click}, {&Button22, &TForm1::Button22Click},
        {&Button23, &TForm1::Button23Click}};
    for (auto [button, handler] : buttons)
        button->onclick([this, handler = handler] { (this->*handler)(); });
    const std::pair<ui::RadioGroup*, void (TForm1::*)()> groups[] = {
        {&RG0, &TForm1::RG0Click}, {&RG1, &TForm1::RG1Click}, {&RG2, &TForm1::RG2Click},
        {&RG3, &TForm1::RG3Click}, {&RG4, &TForm1::RG4Click}, {&RG5, &TForm1::RG5Click},
        {&RGF, &TForm1::RGFClick}};
    for (auto [group, handler] : groups)
        group->onclick([this, handler = handler] { (this->*handler)(); });
    CheckBox1.onclick([this] { CheckBox1Click(); });
}

void TForm1::writeheaders() {
    for (int c = 0; c < LAYER_COLS; ++c)
        StringGrid1.setcell(c, 0, layerheaders[c]);
    for (int c = 0; c < DATA_COLS; ++c)
        StringGrid2.setcell(c, 0, dataheaders[c]);
    for (int r = 0; r < HEADER_ROWS; ++r)
        StringGrid3.setcell(0, r, headerlabels[r]);
}
