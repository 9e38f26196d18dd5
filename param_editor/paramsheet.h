// The texts of the editor's four grids and the way between them and the
// records: the display steps that show a model and a data set, and the
// commit that reads the grids back.
#pragma once

#include <string>

#include "model/records.h"

namespace editor {

constexpr int HEADER_ROWS = 9;          // StringGrid3: simfit .. xmax
constexpr int DATA_COLS = 13;           // StringGrid2: label, 3 x (value, min, max, fit)
constexpr int COUNT_ROWS = 3;           // StringGrid4: NLAY, GLAY, Layall
constexpr int LAYER_COLS = 21;          // StringGrid1: label, typ, materi, 4 x 4, rept, join
constexpr int LAYER_ROWS = MAX_LAY + 1; // StringGrid1: headers, then one row per entry
constexpr int COL_TYP = 1, COL_MATERI = 2, COL_REPT = 19, COL_JOIN = 20;
// Each quantity takes four cells in a row: its value, minimum, maximum and
// fit flag. StringGrid1's quantities (dens, thick, sig, mag) start at
// COL_DENS, StringGrid2's (x0sift, logI0, BG) at COL_X0SIFT.
constexpr int CELLS_PER_QUANTITY = 4, FLAG_CELL = 3;
constexpr int COL_DENS = 3, COL_X0SIFT = 1;

struct paramsheet {
    std::string header[HEADER_ROWS];            // StringGrid3, column 1
    std::string dataset[DATA_COLS];             // StringGrid2, row 1 (column 0 its label)
    std::string counts[COUNT_ROWS];             // StringGrid4, column 1
    std::string layers[LAYER_ROWS][LAYER_COLS]; // StringGrid1, [row][column]
};

// The materi cell of a stored name: the name without its final ".mf",
// unless what is left ends in ".mf" itself (in any letter case), so that
// committedmateri gives the name back unchanged.
std::string shownmateri(const std::string& materi);
// The name a materi cell stands for: the cell followed by ".mf", unless it
// ends in ".mf" already, in any letter case.
std::string committedmateri(const std::string& cell);

// Rows 1 .. nlay of the layer grid from the entries of m; rows below are
// left as they are. A group head shows its rept and sigjoin, another entry
// empty cells there unless its rept is not 0.
void showlayrows(const model& m, paramsheet& s);
// The counts nlay, nglay and layall of m.
void showcounts(const model& m, paramsheet& s);
// The counts, the data-set row (labelled "File" and curdata + 1 as "%2d") and
// the header grid.
void showheader(const data& d, const model& m, int curdata, paramsheet& s);

// Empties the layer grid's value columns (1 .. 20) and the header grid, as
// Template and Load param do before showing a file.
void clearmodel(paramsheet& s);
// Empties every value cell of the four grids; the labels stay.
void clearsheet(paramsheet& s);

// Reads the grids into d and m: the header grid (pol a real), the data-set
// row, then as nlay the rows from 1 on down to the first empty typ cell and
// their cells (typ as typed, materi by committedmateri, the mag flag a real
// truncated toward zero, an empty rept or join cell 0). Each value is stored
// right after its conversion; a cell that does not convert throws
// EConvertError and leaves the fields after it as they were.
void commitgrids(const paramsheet& s, data& d, model& m);

} // namespace editor
