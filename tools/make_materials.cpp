// Writes the material files of the template model with the material maker's
// own steps: "Calc" with the NIST tables at 1.54 A, then "Save Materi" for a
// single element (element row 1) or "Save CMateri" for a compound (the
// compound row of the mol ratios).
//
// Usage: make_materials <data folder>   (the folder that holds Atom_Table/,
//        Nist_Table/ and template/, with or without a trailing '/')
#include <cstdio>
#include <string>
#include <vector>

#include "material_maker/atomtable.h"
#include "material_maker/makersheet.h"
#include "material_maker/materifile.h"
#include "material_maker/tablefiles.h"

namespace {

struct component {
    const char* symbol;
    const char* ratio; // "" for a single element
};

struct materialfile {
    const char* name;
    std::vector<component> parts;
};

const materialfile materials[] = {
    {"si.mf", {{"Si", ""}}},
    {"mo.mf", {{"Mo", ""}}},
    {"sio2.mf", {{"Si", "1"}, {"O", "2"}}},
};

bool make(const materialfile& m, const std::string& folder) {
    makersheet s;
    s.edit1 = "1.54";
    s.set = TABLE_NIST;
    for (size_t i = 0; i < m.parts.size(); ++i) {
        s.grid1[i + 1][COL_ELEMENT] = m.parts[i].symbol;
        s.grid1[i + 1][COL_RATIO] = m.parts[i].ratio;
    }
    calcsheet(s, false);
    if (!s.edit2.empty()) {
        std::fprintf(stderr, "%s: %s\n", m.name, s.edit2.c_str());
        return false;
    }
    const bool compound = m.parts.size() > 1;
    std::string sources[MATERI_SOURCES];
    for (int c = COL_Z; c <= COL_DENS; ++c)
        sources[c - COL_Z] = compound ? s.grid2[c] : s.grid1[1][c];
    sources[MATERI_SOURCES - 1] = s.edit1;
    std::string msg = writematerifile(folder + m.name, sources);
    if (!msg.empty()) {
        std::fprintf(stderr, "%s\n", msg.c_str());
        return false;
    }
    std::printf("%s%s\n", folder.c_str(), m.name);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_materials <data folder>\n");
        return 2;
    }
    tabledir = argv[1];
    if (tabledir.back() != '/') tabledir += '/';
    if (readatom() != 0) {
        std::fprintf(stderr, "no atom table in %s\n", tabledir.c_str());
        return 1;
    }
    for (const materialfile& m : materials)
        if (!make(m, tabledir + "template/")) return 1;
    return 0;
}
