// Grid texts to records and back.
#include "param_editor/paramsheet.h"

#include <array>
#include <type_traits>

#include "platform/convert.h"
#include "platform/textutil.h"

namespace editor {

namespace {

// The suffix appended on commit; shownmateri strips only this exact lower-case form.
const std::string MF = ".mf";

// Case-blind, so "Si.MF" and "Si.mf" both count as ending in the suffix.
bool endsinmf(const std::string& name) {
    return name.size() >= MF.size() && uppercase(name.substr(name.size() - MF.size())) == ".MF";
}

std::string inttext(int v) {
    return formatstr("%d", v);
}

// The value, minimum, maximum and fit flag of one quantity of an entry or of
// the data set, in grid order; const when the record R is.
template <class R> struct quantity {
    // With a const record the pointers are to const, so the display steps can take const models
    // and data.
    std::conditional_t<std::is_const_v<R>, const double, double>*value, *min, *max;
    std::conditional_t<std::is_const_v<R>, const int, int>* flag;
};

// The order dens, thick, sig, mag matches fitflag[0..3] and the grid's quantity columns.
template <class L> std::array<quantity<L>, 4> layerquantities(L& e) {
    return {{{&e.dens, &e.dens_min, &e.dens_max, &e.fitflag[0]},
             {&e.thick, &e.thick_min, &e.thick_max, &e.fitflag[1]},
             {&e.sig, &e.sig_min, &e.sig_max, &e.fitflag[2]},
             {&e.mag, &e.mag_min, &e.mag_max, &e.fitflag[3]}}};
}

template <class D> std::array<quantity<D>, 3> dataquantities(D& d) {
    return {{{&d.x0sift, &d.x0sift_min, &d.x0sift_max, &d.fitflag[0]},
             {&d.logI0, &d.logI0_min, &d.logI0_max, &d.fitflag[1]},
             {&d.BG, &d.BG_min, &d.BG_max, &d.fitflag[2]}}};
}

// Four cells from cells[0] on: value, minimum, maximum, flag.
template <class R, size_t N>
void showquantities(const std::array<quantity<R>, N>& q, std::string* cells) {
    // Each quantity starts four cells after the last one. Example: sig, k 2, starts at column
    // COL_DENS + 8 = 11, and its flag is in column 14.
    for (size_t k = 0; k < N; ++k, cells += CELLS_PER_QUANTITY) {
        cells[0] = generalfloat(*q[k].value);
        cells[1] = generalfloat(*q[k].min);
        cells[2] = generalfloat(*q[k].max);
        cells[FLAG_CELL] = inttext(*q[k].flag);
    }
}

// realflag: the flag is read as a real and truncated toward zero.
template <class R>
void readquantity(const std::string* cells, const quantity<R>& q, bool realflag) {
    *q.value = strtofloat(cells[0]);
    *q.min = strtofloat(cells[1]);
    *q.max = strtofloat(cells[2]);
    const std::string& flag = cells[FLAG_CELL];
    *q.flag = realflag ? trunctoint(strtofloat(flag)) : strtoint(flag);
}

// Only an empty cell maps to 0; any other text must convert or it throws.
int intorzero(const std::string& cell) {
    return cell.empty() ? 0 : strtoint(cell);
}

} // namespace

std::string shownmateri(const std::string& materi) {
    // "Si.MF" is shown unchanged and committed unchanged. "Si.mf" is shown as "Si" and committed
    // back to "Si.mf". "a.mf.mf" stays whole, since stripping would leave "a.mf", which the commit
    // would keep as "a.mf".
    if (materi.size() < MF.size() || materi.compare(materi.size() - MF.size(), MF.size(), MF) != 0)
        return materi;
    const std::string rest = materi.substr(0, materi.size() - MF.size());
    return endsinmf(rest) ? materi : rest;
}

std::string committedmateri(const std::string& cell) {
    return endsinmf(cell) ? cell : cell + MF;
}

void showlayrows(const model& m, paramsheet& s) {
    // The MAX_LAY bound keeps a larger nlay from writing past the grid's LAYER_ROWS rows.
    for (int i = 0; i < m.nlay && i < MAX_LAY; ++i) {
        const layer& e = m.inlay[i];
        std::string* row = s.layers[i + 1];
        // Row 0 holds the column headers, so entry i goes to row i + 1.
        row[0] = i == 0 ? "1 Base" : inttext(i + 1);
        row[COL_TYP] = e.typ;
        row[COL_MATERI] = shownmateri(e.materi);
        showquantities(layerquantities(e), row + COL_DENS);
        // A non-head whose rept is not 0 still shows both cells, so a stray value stays visible.
        const bool shown = e.kind == KIND_HEAD || e.rept != 0;
        row[COL_REPT] = shown ? inttext(e.rept) : "";
        row[COL_JOIN] = shown ? inttext(e.sigjoin) : "";
    }
}

void showcounts(const model& m, paramsheet& s) {
    s.counts[0] = inttext(m.nlay);
    s.counts[1] = inttext(m.nglay);
    s.counts[2] = inttext(m.layall);
}

void showheader(const data& d, const model& m, int curdata, paramsheet& s) {
    showcounts(m, s);
    // Example: curdata 1 gives "File 2".
    s.dataset[0] = formatstr("File%2d", curdata + 1);
    showquantities(dataquantities(d), s.dataset + COL_X0SIFT);
    s.header[0] = inttext(m.simfit);
    s.header[1] = inttext(d.linlog);
    s.header[2] = inttext(d.probe);
    s.header[3] = inttext(d.xaxis);
    // Header rows 4 to 8 in this order; commitgrids reads them back in the same order.
    const double reals[5] = {d.pol, d.lamda, d.diverg, d.xmin, d.xmax};
    for (int k = 0; k < 5; ++k)
        s.header[4 + k] = generalfloat(reals[k]);
}

void clearmodel(paramsheet& s) {
    // Starting at 1 keeps row 0's headers and column 0's row labels.
    for (int r = 1; r < LAYER_ROWS; ++r)
        for (int c = 1; c < LAYER_COLS; ++c)
            s.layers[r][c].clear();
    for (auto& cell : s.header)
        cell.clear();
}

void clearsheet(paramsheet& s) {
    clearmodel(s);
    for (int c = 1; c < DATA_COLS; ++c)
        s.dataset[c].clear();
    for (auto& cell : s.counts)
        cell.clear();
}

void commitgrids(const paramsheet& s, data& d, model& m) {
    int* const intfield[4] = {&m.simfit, &d.linlog, &d.probe, &d.xaxis};
    for (int k = 0; k < 4; ++k)
        *intfield[k] = strtoint(s.header[k]);
    // A polarisation is a real in the file, and files may hold 0.5.
    double* const realfield[5] = {&d.pol, &d.lamda, &d.diverg, &d.xmin, &d.xmax};
    for (int k = 0; k < 5; ++k)
        *realfield[k] = strtofloat(s.header[4 + k]);
    const auto dq = dataquantities(d);
    for (int k = 0; k < 3; ++k)
        readquantity(s.dataset + COL_X0SIFT + CELLS_PER_QUANTITY * k, dq[k], false);

    int n = 0;
    // Counting stops at the first empty typ cell. Example: typ cells filled in rows 1, 2 and 4
    // give nlay 2, and row 4 is not read.
    while (n < MAX_LAY && !s.layers[n + 1][COL_TYP].empty())
        ++n;
    m.nlay = n;
    for (int i = 0; i < n; ++i) {
        const std::string* row = s.layers[i + 1];
        layer& e = m.inlay[i];
        e.typ = row[COL_TYP];
        e.materi = committedmateri(row[COL_MATERI]);
        const auto q = layerquantities(e);
        // The mag flag is read as a real, the other three as strict integers.
        for (int k = 0; k < 4; ++k)
            readquantity(row + COL_DENS + CELLS_PER_QUANTITY * k, q[k], k == MAG_QUANTITY);
        // An empty rept or join cell becomes 0, so single layers need no text there.
        e.rept = intorzero(row[COL_REPT]);
        e.sigjoin = intorzero(row[COL_JOIN]);
    }
}

} // namespace editor
