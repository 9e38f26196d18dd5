/*
 * Maps each fitted parameter back to the grid cell it came from: partype picks the grid and value
 * column, and paridx + 1 gives the row, since row 0 holds the headers.
 */
#include "analysis/fitcells.h"

#include "analysis/cells.h"
#include "fit/fitglobals.h"
#include "platform/textutil.h"

std::vector<fitcell> fitcells() {
    std::vector<fitcell> cells;
    for (int i = 0; i < NP; i++) {
        int kind = partype[i];
        const bool layerkind = kind <= MAG_QUANTITY;
        // Kinds past the layer quantities are data-set quantities, counted from PAR_X0SIFT.
        const int col = layerkind ? LAYER_VALUE_COLS[kind] : DATA_VALUE_COLS[kind - PAR_X0SIFT];
        cells.push_back({layerkind ? 1 : 2, col, paridx[i] + 1, fittext(fitpar[i])});
    }
    return cells;
}

std::string fittext(double v) {
    return formatstr("%-10.4f", v);
}
