// Where a fit's values go back in the grids, and their text.
#pragma once

#include <string>
#include <vector>

// One grid cell to rewrite: grid 1 is the layer grid (row = input entry + 1),
// grid 2 the data-set grid (row = slot + 1).
struct fitcell {
    int grid;
    int col;
    int row;
    std::string text;
};

// The cells of fitpar[0 .. NP-1] by kind and owner, each value as fittext.
std::vector<fitcell> fitcells();
// A fitted value as the grids show it: "%-10.4f".
std::string fittext(double v);
