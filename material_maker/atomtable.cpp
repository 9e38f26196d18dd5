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
    // Header plus one line per element; further lines are no elements.
    std::vector<std::string> lines(MAX_Z + 1);
    int count = 0;
    const int result =
        loadlines(tabledir + "Atom_Table/atom_table2.tbl", grelfoformat, count, lines);
    for (int i = 1; i < count; ++i) {
        splitfields(lines[i], grelfoformat.maxtok, grelfoformat, tok);
        atomtab[i].name = tok[1];
        atomtab[i].aw = strtofloat(tok[2]);
        atomtab[i].dens = strtofloat(tok[3]);
        atomtab[i].bc = strtofloat(tok[4]);
        atomtab[i].sabs = strtofloat(tok[5]);
    }
    return result;
}

int findatom(const std::string& symbol) {
    const std::string wanted = uppercase(symbol);
    for (int z = 1; z <= MAX_Z; ++z) {
        if (!atomtab[z].name.empty() && uppercase(atomtab[z].name) == wanted) return z;
    }
    return 0;
}
