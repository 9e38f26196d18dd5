// The maker's window as plain texts: the element grid, the compound row, the
// wavelength and the status line. The commands work on this copy; the window
// copies its controls in and the results back out.
#pragma once

#include <string>

inline constexpr int ELEMENT_ROWS = 8;  // rows 1 to 8 under the header row
inline constexpr int ELEMENT_COLS = 13; // Element, Z, A, f1, f2, bc, sabs, mass, mol ratio,
                                        // delta, beta, sld_re, sld_im
inline constexpr int COMPOUND_COLS = 12;

// Columns of the element grid.
enum {
    COL_ELEMENT = 0,
    COL_Z = 1,
    COL_AW = 2,
    COL_F1 = 3,
    COL_F2 = 4,
    COL_BC = 5,
    COL_SABS = 6,
    COL_DENS = 7,
    COL_RATIO = 8,
    COL_DELTA = 9,
};

enum tableset { TABLE_NIST, TABLE_HENKE, TABLE_SASAKI };

struct makersheet {
    std::string grid1[ELEMENT_ROWS + 1][ELEMENT_COLS]; // [row][column]; row 0 is the header
    std::string grid2[COMPOUND_COLS];                  // the compound row
    std::string edit1;                                 // wavelength in A
    std::string edit2;                                 // status line
    tableset set = TABLE_NIST;
};

// "Calc" (typeddensity false: densities from the atom table) and "Change
// mass" (true: only rows with a typed density, which is used). Fills every
// row with a known symbol, the status of the last failing row, and the
// compound row when the mol ratios sum to nonzero. A text that is not a
// number throws EConvertError, a zero mass or wavelength EZeroDivide and a
// mean beyond the double range EOverflow, after the rows before it are done;
// the compound row is then left as it was.
void calcsheet(makersheet& s, bool typeddensity);

// "All Clear": every cell of the element rows becomes empty.
void clearsheet(makersheet& s);
