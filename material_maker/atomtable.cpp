#include "material_maker/atomtable.h"

#include "material_maker/fieldlines.h"
#include "material_maker/tablefiles.h"
#include "platform/convert.h"
#include "platform/textutil.h"

atom atomtab[MAX_Z + 1];
std::vector<std::string> grelfo::tok(grelfoformat.maxtok);

using grelfo::tok;

int readatom() {
    for (atom& a : atomtab)
        a = atom();
    std::vector<std::string> lines(grelfoformat.maxpieces);
    int count = 0;
    const int result =
        loadlines(tabledir + "Atom_Table/atom_table2.tbl", grelfoformat, count, lines);
    // Line 0 is the header and line Z the element Z. A line longer than a
    // piece is cut to its first piece: its tail must not pass for the next
    // element and shift every atomic number after it.
    int line = -1;
    bool linestart = true;
    bool named = false;
    for (int i = 0; i < count && line < MAX_Z; ++i) {
        const bool tail = !linestart;
        linestart = lines[i].back() == '\n';
        if (tail || ++line == 0) continue;
        splitfields(lines[i], grelfoformat.maxtok, grelfoformat, tok);
        atomtab[line].name = tok[1];
        atomtab[line].aw = strtofloat(tok[2]);
        atomtab[line].dens = strtofloat(tok[3]);
        atomtab[line].bc = strtofloat(tok[4]);
        atomtab[line].sabs = strtofloat(tok[5]);
        named = named || !atomtab[line].name.empty();
    }
    // A table that names no element (empty, a header alone, text in another
    // encoding, a folder) would leave every later lookup without its Z.
    return result == 0 && named ? 0 : 1;
}

int findatom(const std::string& symbol) {
    const std::string wanted = uppercase(symbol);
    for (int z = 1; z <= MAX_Z; ++z) {
        if (!atomtab[z].name.empty() && uppercase(atomtab[z].name) == wanted) return z;
    }
    return 0;
}
