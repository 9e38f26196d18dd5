// Writes a parameter file from a data-set header and a layer model.
#include "model/paramwriter.h"

#include "platform/paths.h"
#include "platform/textfile.h"
#include "platform/textutil.h"

const char* const parcomment[20] = {
    "           ; (0/1=sim/fit)",
    "           ; (0/1=Lin/Log)",
    "           ; (0/1=Xray/Neutron) ",
    "           ; (0/1/2=th, 2th, q)",
    "           ; (0/1/-1=nonmag/pol+/pol-)",
    "          ; lamd(A)",
    "         ; beam divergence (x-unit FWHM)",
    "              ; x min max range",
    "         ; data file name",
    "   ; x0_shift, fit, min, max",
    "   ; Log(I0), fit, min, max",
    "   ; BG(cps), fit, min, max",
    "                               ; layer, name --->(Substrate)",
    "                               ; layer, name",
    "                       ; group, name, rept, sigjoin",
    "                               ; group, name",
    "   ; rho(g/cm3), fit, min, max",
    "   ; t(A), fit, min, max",
    "   ; sig(A), fit, min, max",
    "   ; mag, fit, min, max",
};

std::string nameline(const layer& e, int i) {
    const char* typ = e.typ.c_str();
    const char* materi = e.materi.c_str();
    if (e.kind == KIND_HEAD)
        return formatstr("%s  %s %4d %3d %s", typ, materi, e.rept, e.sigjoin, parcomment[14]);
    if (e.kind == KIND_MEMBER) return formatstr("%s  %s  %s ", typ, materi, parcomment[15]);
    return formatstr("%s  %s  %s ", typ, materi, parcomment[i == 0 ? 12 : 13]);
}

namespace {

void writeheader(TextWriter& out, const data& d, const model& m) {
    out.printf("%10d %s \n", m.simfit, parcomment[0]);
    out.printf("%10d %s \n", d.linlog, parcomment[1]);
    out.printf("%10d %s \n", d.probe, parcomment[2]);
    out.printf("%10d %s \n", d.xaxis, parcomment[3]);
    out.printf("%10.0f %s \n", d.pol, parcomment[4]);
    out.printf("%9.6f %s \n", d.lamda, parcomment[5]);
    out.printf("%9.6f %s \n", d.diverg, parcomment[6]);
    out.printf("%9.6f      %9.6f %s \n", d.xmin, d.xmax, parcomment[7]);
    out.printf("%s %s \n", extractfilename(d.fname).c_str(), parcomment[8]);
    const double value[3][3] = {{d.x0sift, d.x0sift_min, d.x0sift_max},
                                {d.logI0, d.logI0_min, d.logI0_max},
                                {d.BG, d.BG_min, d.BG_max}};
    for (int q = 0; q < 3; ++q)
        out.printf("%10.6e %4d  %10.6e  %10.6e  %s \n", value[q][0], d.fitflag[q], value[q][1],
                   value[q][2], parcomment[9 + q]);
}

void writeentry(TextWriter& out, const layer& e, int i) {
    out.write(nameline(e, i) + "\n");
    const double value[4][3] = {{e.dens, e.dens_min, e.dens_max},
                                {e.thick, e.thick_min, e.thick_max},
                                {e.sig, e.sig_min, e.sig_max},
                                {e.mag, e.mag_min, e.mag_max}};
    for (int q = 0; q < 4; ++q)
        out.printf("%10.6e %4d  %10.6e  %10.6e %s \n", value[q][0], e.fitflag[q], value[q][1],
                   value[q][2], parcomment[16 + q]);
}

} // namespace

int writeparam(const data& d, const model& m, const std::string& path) {
    TextWriter out;
    if (!out.open(path)) return -1;
    writeheader(out, d, m);
    for (int i = 0; i < m.nlay && i < MAX_LAY; ++i)
        writeentry(out, m.inlay[i], i);
    return out.close() ? 0 : -1;
}
