/*
 * Builds the text rows of the model page's grids from the layer, data and model records, and reads
 * those rows back into the records. quantities4 and quantities3 gather each fitted quantity's
 * value, minimum and maximum as pointers. One loop can then show them through showquantity or read
 * them through readquantity, with the column tables of the header placing each quantity. Reading
 * takes its text through a cellsource, so the caller picks the grid row.
 */
#include "analysis/cells.h"

#include <climits>
#include <cmath>
#include <type_traits>

#include "platform/convert.h"
#include "platform/textutil.h"

namespace {

// Three pointers into one record; V is const when the record passed to quantities4 or quantities3
// is const, so one template serves both showing and reading.
template <class V> struct quantity {
    V* value;
    V* min;
    V* max;
};

// The fitted quantities of a layer or a data set, const or not.
template <class Layer> auto quantities4(Layer& e) {
    using V = std::remove_reference_t<decltype((e.dens))>;
    // Index i here must match LAYER_VALUE_COLS[i] and fitflag[i]: density, thickness, sig, mag.
    return std::array<quantity<V>, 4>{{{&e.dens, &e.dens_min, &e.dens_max},
                                       {&e.thick, &e.thick_min, &e.thick_max},
                                       {&e.sig, &e.sig_min, &e.sig_max},
                                       {&e.mag, &e.mag_min, &e.mag_max}}};
}

template <class Data> auto quantities3(Data& d) {
    using V = std::remove_reference_t<decltype((d.BG))>;
    return std::array<quantity<V>, 3>{{{&d.x0sift, &d.x0sift_min, &d.x0sift_max},
                                       {&d.logI0, &d.logI0_min, &d.logI0_max},
                                       {&d.BG, &d.BG_min, &d.BG_max}}};
}

// Fills four adjacent cells from cells onward: for density at column 3 these are 3 to 6, and 6 is
// LAYER_FLAG_COLS[0].
void showquantity(std::string* cells, const quantity<const double>& q, int flag) {
    cells[0] = generalfloat(*q.value);
    cells[1] = generalfloat(*q.min);
    cells[2] = generalfloat(*q.max);
    cells[3] = formatstr("%d", flag);
}

// Each value is stored as soon as it converts, so text that is not a number in col + 1 leaves the
// value stored and the maximum unchanged.
void readquantity(const quantity<double>& q, int col, const cellsource& cell) {
    *q.value = strtofloat(cell(col));
    *q.min = strtofloat(cell(col + 1));
    *q.max = strtofloat(cell(col + 2));
}

// The mag flag cell takes a decimal, cut toward zero: 1.9 frees, -1.5 ties to entry 0.
int truncatedflag(const std::string& text) {
    // Truncation comes before the range check, so "2147483647.9" passes as INT_MAX while "3e9"
    // throws.
    const double v = std::trunc(strtofloat(text));
    if (v < INT_MIN || v > INT_MAX)
        throw EConvertError("'" + text + "' is not a valid integer value");
    return static_cast<int>(v);
}

} // namespace

// Entry 0 is the base; the others show their one-based number, so k = 2 gives "3".
std::string layerlabel(int k) {
    return k == 0 ? "1 Base" : formatstr("%d", k + 1);
}

std::string datalabel(int s) {
    // "%2d" pads to width two: s = 0 gives "File 1".
    return formatstr("File%2d", s + 1);
}

std::array<std::string, LAYER_COLS> layercells(const layer& e, int k) {
    std::array<std::string, LAYER_COLS> cells;
    cells[0] = layerlabel(k);
    cells[1] = e.typ;
    // Cut at the first ".mf" anywhere in the name ("Si.mf" gives "Si"); when it is absent, find
    // gives npos and the whole name stays.
    cells[2] = e.materi.substr(0, e.materi.find(".mf"));
    const auto q = quantities4(e);
    for (int i = 0; i < 4; ++i)
        showquantity(&cells[LAYER_VALUE_COLS[i]], q[i], e.fitflag[i]);
    return cells;
}

void readlayercells(layer& e, const cellsource& cell) {
    const auto q = quantities4(e);
    for (int i = 0; i < 4; ++i) {
        readquantity(q[i], LAYER_VALUE_COLS[i], cell);
        const std::string flag = cell(LAYER_FLAG_COLS[i]);
        // Quantity i's value, minimum and maximum are stored before its flag is read, so a bad
        // flag stops the loop after them.
        e.fitflag[i] = i == MAG_QUANTITY ? truncatedflag(flag) : strtoint(flag);
    }
}

std::array<std::string, DATA_COLS> datacells(const data& d, int s) {
    std::array<std::string, DATA_COLS> cells;
    cells[0] = datalabel(s);
    const auto q = quantities3(d);
    for (int i = 0; i < 3; ++i)
        showquantity(&cells[DATA_VALUE_COLS[i]], q[i], d.fitflag[i]);
    return cells;
}

void readdatacells(data& d, const cellsource& cell) {
    const auto q = quantities3(d);
    for (int i = 0; i < 3; ++i) {
        readquantity(q[i], DATA_VALUE_COLS[i], cell);
        d.fitflag[i] = strtoint(cell(DATA_FLAG_COLS[i]));
    }
}

std::array<std::string, HEADER_ROWS> headercells(const model& m, const data& d) {
    // Order matches StringGrid3's rows: simfit comes from the model, the other seven from the data
    // set.
    return {formatstr("%d", m.simfit), formatstr("%d", d.probe), formatstr("%d", d.xaxis),
            generalfloat(d.lamda),     generalfloat(d.pol),      generalfloat(d.diverg),
            generalfloat(d.xmin),      generalfloat(d.xmax)};
}

tiecell linkcell(const model& m, const linktab& lt, int i) {
    const layer& from = m.inlay[lt.lfrom[i]];
    const double values[4] = {from.dens, from.thick, from.sig, from.mag};
    // Row is lto + 1 because row 0 holds the headers; e.g. ltyp 1 (thickness) gives column 7 with
    // the source entry's present thickness.
    return {lt.lto[i] + 1, LAYER_VALUE_COLS[lt.ltyp[i]], generalfloat(values[lt.ltyp[i]])};
}
