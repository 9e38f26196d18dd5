/*
 * Names and writes the nine-line material file. Every source text is converted before the file is
 * opened, so a text that is not a number leaves no file.
 */
#include "material_maker/materifile.h"

#include "platform/convert.h"
#include "platform/textutil.h"
#include "platform/textwriter.h"

// "cu" becomes "cu.mf", but "a.mfx" stays as it is, because the match may be anywhere.
std::string materifilename(const std::string& chosen) {
    return chosen.find(".mf") == std::string::npos ? chosen + ".mf" : chosen;
}

std::string writematerifile(const std::string& path, const std::string (&sources)[MATERI_SOURCES]) {
    double v[MATERI_SOURCES];
    for (int i = 0; i < MATERI_SOURCES; ++i)
        v[i] = strtofloat(sources[i]);

    TextWriter out;
    if (!out.open(path)) return withreason("--->Error: can not create file " + path, out.reason());
    out.printf("%-10.4f ; Z  [ ] \n", v[0]);
    out.printf("%-10.4f ; Aw[g] \n", v[1]);
    out.printf("%-10.4f ; xray f1[ ] \n", v[2]);
    out.printf("%-10.4f ; xray f2[ ] \n", v[3]);
    out.printf("%-10.4f ; neut coh scat length [fm] \n", v[4]);
    out.printf("%-10.4f ; neut abs cross section [barn] \n", v[5]);
    out.printf("%-10.4f ; net spin amplitude[ ] \n", 0.0);
    out.printf("%-10.4f ; bulk density[g/cm3] \n", v[6]);
    out.printf("%-10.4f ; wave length(A) \n", v[7]);
    // Success rests on close, so a write that fails at close is still reported.
    return out.close() ? "" : withreason("--->Error: can not write file " + path, out.reason());
}
