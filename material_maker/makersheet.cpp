/*
 * Fills the element rows and the compound row of a makersheet from the atom table and the chosen
 * scattering-factor table set. calcsheet walks rows 1 to 8, writes each known symbol's atom values
 * and its f1 and f2 at the wavelength in edit1, then its optical constants. Rows with a mol ratio
 * add ratio-weighted sums of seven quantities; after the loop these sums divided by the ratio
 * total form a mean atom, which fills grid2. clearsheet empties only rows 1 to 8, so the header
 * row and grid2 keep their texts.
 */
#include "material_maker/makersheet.h"

#include "material_maker/atomtable.h"
#include "material_maker/divide.h"
#include "material_maker/fftables.h"
#include "material_maker/optics.h"
#include "platform/convert.h"
#include "platform/textutil.h"

namespace {

// The quantities of one material that the compound averages, in the order
// of the compound row's columns 1 to 7.
struct material {
    double z, aw, f1, f2, bc, sabs, dens;
};

// Writes four adjacent cells, so the caller's start must leave room: element column 9 ends at 12
// of 13, compound column 8 at 11 of 12.
void writeoptics(std::string* cells, const optics& o) {
    cells[0] = formatstr("%.3e", o.delta);
    cells[1] = formatstr("%.3e", o.beta);
    cells[2] = formatstr("%.3e", o.sldre);
    cells[3] = formatstr("%.3e", o.sldim);
}

optics opticsof(double lambda, const material& m) {
    return calcoptics(lambda, m.dens, m.aw, m.f1, m.f2, m.bc, m.sabs);
}

// Any set other than NIST or Henke, TABLE_SASAKI included, reads the Sasaki tables.
int lookupff(tableset set, const std::string& symbol, int z, double lambda, double& f1,
             double& f2) {
    switch (set) {
    case TABLE_NIST:
        return nistff(symbol, z, lambda, f1, f2);
    case TABLE_HENKE:
        return henkeff(symbol, z, lambda, f1, f2);
    default:
        return sasakiff(symbol, z, lambda, f1, f2);
    }
}

} // namespace

void calcsheet(makersheet& s, bool typeddensity) {
    // A later failing row overwrites an earlier message, so the status left is that of the last
    // failing row.
    s.edit2 = "";
    double S = 0;
    material sum{0, 0, 0, 0, 0, 0, 0};
    for (int r = 1; r <= ELEMENT_ROWS; ++r) {
        const std::string symbol = s.grid1[r][COL_ELEMENT];
        if (symbol.empty()) continue;
        if (typeddensity && s.grid1[r][COL_DENS].empty()) continue;
        const int z = findatom(symbol);
        // An unknown symbol leaves its row's old cells and adds nothing to the compound.
        if (z == 0) {
            s.edit2 = "--->Error: No Z";
            continue;
        }
        const atom& a = atomtab[z];
        s.grid1[r][COL_Z] = std::to_string(z);
        s.grid1[r][COL_AW] = generalfloat(a.aw);
        s.grid1[r][COL_BC] = generalfloat(a.bc);
        s.grid1[r][COL_SABS] = generalfloat(a.sabs);
        double rho = a.dens;
        if (typeddensity)
            rho = strtofloat(s.grid1[r][COL_DENS]);
        else
            s.grid1[r][COL_DENS] = generalfloat(a.dens);
        // Checked per row after the atom columns: with no wavelength every known row still gets Z
        // to density, but no f1, f2, optics or ratio.
        if (s.edit1.empty()) {
            s.edit2 = "--->Error: lamd";
            continue;
        }
        const double lambda = strtofloat(s.edit1);
        material m{static_cast<double>(z), a.aw, 0, 0, a.bc, a.sabs, rho};
        const int status = lookupff(s.set, symbol, z, lambda, m.f1, m.f2);
        // f1 and f2 are written even on a failed lookup, with whatever it left in them.
        if (status != FF_OK) s.edit2 = ffmessage(status);
        s.grid1[r][COL_F1] = formatstr("%.5f", m.f1);
        s.grid1[r][COL_F2] = formatstr("%.5f", m.f2);
        writeoptics(&s.grid1[r][COL_DELTA], opticsof(lambda, m));
        // A row without a ratio shows its own values but stays out of the compound.
        if (!s.grid1[r][COL_RATIO].empty()) {
            const double x = strtofloat(s.grid1[r][COL_RATIO]);
            S += x;
            // Example: Fe with ratio 2 and O with ratio 3 give S = 5 and a mean Z of (2*26 + 3*8)
            // / 5 = 15.2.
            sum.z += x * m.z;
            sum.aw += x * m.aw;
            sum.f1 += x * m.f1;
            sum.f2 += x * m.f2;
            sum.bc += x * m.bc;
            sum.sabs += x * m.sabs;
            sum.dens += x * m.dens;
        }
    }
    // Ratios summing to zero, such as 1 and -1, also leave the compound row as it was.
    if (S == 0) return;
    const material mean{divide(sum.z, S),   divide(sum.aw, S), divide(sum.f1, S),
                        divide(sum.f2, S),  divide(sum.bc, S), divide(sum.sabs, S),
                        divide(sum.dens, S)};
    const double means[] = {mean.z, mean.aw, mean.f1, mean.f2, mean.bc, mean.sabs, mean.dens};
    for (int c = 1; c <= 7; ++c)
        s.grid2[c] = formatstr("%.5f", means[c - 1]);
    // edit1 is not empty here, because only rows that passed the wavelength check add to S.
    writeoptics(&s.grid2[8], opticsof(strtofloat(s.edit1), mean));
}

void clearsheet(makersheet& s) {
    for (int r = 1; r <= ELEMENT_ROWS; ++r)
        for (std::string& cell : s.grid1[r])
            cell.clear();
}
