// The atom table: symbol, molar mass, bulk density and the neutron constants
// of the elements Z = 1 to 92, read once from Atom_Table/atom_table2.tbl.
#pragma once

#include <string>
#include <vector>

struct atom {
    std::string name; // symbol as the table writes it
    double aw = 0;    // molar mass, g/mol
    double dens = 0;  // bulk density, g/cm3
    double bc = 0;    // neutron coherent scattering length, fm
    double sabs = 0;  // neutron absorption cross-section, barn
};

inline constexpr int MAX_Z = 92;

// Indexed by atomic number; entry 0 and the entries the file does not reach
// hold an empty name and zeros.
extern atom atomtab[MAX_Z + 1];

namespace grelfo {
// The maker's field table, shared by every split it makes. In its own
// namespace: the analysis program's readers keep a table of the same name.
extern std::vector<std::string> tok;
} // namespace grelfo

// Fills atomtab from tabledir + "Atom_Table/atom_table2.tbl": line 1 is a
// header, line Z + 1 holds the element Z (number, symbol, A, density, bc,
// sabs). A line longer than 99 characters is cut there. Returns 0 when read,
// 1 when the file cannot be opened or names no element. A field that is not
// a number throws EConvertError.
int readatom();

// Atomic number of the symbol, compared without regard to the case of ASCII
// letters and without trimming; 0 when no element has it.
int findatom(const std::string& symbol);
