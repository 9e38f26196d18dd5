// The texts of the model page's grids and their reading back into the
// records. Reading is value by value: each cell is stored right after its
// conversion, so a cell that is not a number (EConvertError) leaves the
// cells before it stored and the ones after it untouched.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "model/records.h"

constexpr int LAYER_COLS = 19; // StringGrid1
constexpr int DATA_COLS = 13;  // StringGrid2
constexpr int HEADER_ROWS = 8; // StringGrid3

// StringGrid1's columns of each quantity's value (its minimum and maximum
// follow it) and fit flag: density, thickness, roughness, magnetism.
constexpr int LAYER_VALUE_COLS[4] = {3, 7, 11, 15};
constexpr int LAYER_FLAG_COLS[4] = {6, 10, 14, 18};
// StringGrid2's likewise: x0sift, logI0, BG.
constexpr int DATA_VALUE_COLS[3] = {1, 5, 9};
constexpr int DATA_FLAG_COLS[3] = {4, 8, 12};

// The text of column col of the row being read.
using cellsource = std::function<std::string(int col)>;

// Row labels of StringGrid1 (input entry k) and StringGrid2 (data set s).
std::string layerlabel(int k);
std::string datalabel(int s);

// StringGrid1's row for input entry k: label, typ, material name without
// ".mf", then each quantity with its bounds and its flag.
std::array<std::string, LAYER_COLS> layercells(const layer& e, int k);
// Columns 3-18 into e. The flags are integers, except the mag flag (column
// 18), which is read as a float and truncated toward zero.
void readlayercells(layer& e, const cellsource& cell);

// StringGrid2's row for data set s: "File s+1", then x0sift, logI0 and BG
// with their bounds and flags.
std::array<std::string, DATA_COLS> datacells(const data& d, int s);
// Columns 1-12 into d.
void readdatacells(data& d, const cellsource& cell);

// StringGrid3's value column: simfit, probe, xaxis, lamda, pol, diverg,
// xmin, xmax.
std::array<std::string, HEADER_ROWS> headercells(const model& m, const data& d);

// One cell that a tie rewrites: StringGrid1 row and column and the text.
struct tiecell {
    int row;
    int col;
    std::string text;
};
// Tie i of lt shown in the tied entry's cell with its source's value in m.
tiecell linkcell(const model& m, const linktab& lt, int i);
