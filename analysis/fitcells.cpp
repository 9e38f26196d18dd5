#include "analysis/fitcells.h"

#include "fit/fitglobals.h"
#include "platform/textutil.h"

namespace {

// Value column of each kind: dens, thick, sig, mag in the layer grid; x0sift,
// Log(I0), BG in the data-set grid.
constexpr int kindcol[7] = {3, 7, 11, 15, 1, 5, 9};

} // namespace

std::vector<fitcell> fitcells() {
    std::vector<fitcell> cells;
    for (int i = 0; i < NP; i++) {
        int kind = partype[i];
        cells.push_back(
            {kind <= PAR_MAG ? 1 : 2, kindcol[kind], paridx[i] + 1, fittext(fitpar[i])});
    }
    return cells;
}

std::string fittext(double v) {
    return formatstr("%-10.4f", v);
}
