// Material files and the optical index of a layer entry.
#include "model/materi.h"

#include <cmath>

#include "model/slots.h"
#include "model/textlines.h"
#include "platform/convert.h"
#include "platform/textfile.h"
#include "platform/textutil.h"

namespace {

constexpr int MATERI_LINES = 7; // lines 8 and 9 are not read

} // namespace

int readmateri(int s, int i) {
    layer& e = models[s].inlay[i];
    parpath = pardir;
    curfname = parpath + e.materi;
    TextReader in;
    if (!in.open(curfname)) return MATERI_NOFILE;
    // A missing or blank line must not repeat the previous one: the
    // constants would silently shift (a six-line file gave mag = sabs).
    double v[MATERI_LINES];
    for (int k = 0; k < MATERI_LINES; ++k) {
        if (!in.gets(gbuf, GBUF_LEN)) return MATERI_SHORT;
        int nf = splitline(gbuf, maxtok, tok);
        if (nf < 0) return nf == SPLIT_TOOLONG ? MATERI_LONG : MATERI_FIELDS;
        if (nf == 0) return MATERI_SHORT;
        v[k] = strtofloat(tok[0]);
    }
    e.aw = v[1];
    e.f1 = v[2];
    e.f2 = v[3];
    e.bc = v[4];
    e.sabs = v[5];
    e.mag = v[6];
    calcindex(s, i);
    return MATERI_OK;
}

std::string materimsg(int code, const std::string& materi) {
    if (code == MATERI_NOFILE) return "--->Error can not find materi";
    if (code == MATERI_LONG || code == MATERI_FIELDS)
        return splitmsg(code == MATERI_LONG ? SPLIT_TOOLONG : SPLIT_TOOMANY,
                        ("in " + materi).c_str());
    return "--->Error materi file needs 7 number lines: " + materi;
}

int calcindex(const data& d, layer& e) {
    const double lamda = d.lamda;
    if (d.probe != 0 && d.probe != 1) {
        e.n = 0;
        return INDEX_OK;
    }
    // The formulas divide by Aw (0 in a material file, or never read), and
    // for neutrons by the wavelength.
    const int code = e.aw == 0 ? INDEX_NOAW : d.probe == 1 && lamda == 0 ? INDEX_NOLAMDA : INDEX_OK;
    if (code != INDEX_OK) {
        e.n = 0;
        e.nmag = 0;
        return code;
    }
    if (d.probe == 0) {
        double K = kxray * lamda * lamda * e.dens / e.aw;
        e.n = Complex(1 - K * e.f1, K * e.f2);
        e.nmag = 0;
    } else {
        double A = kneut * e.dens * e.bc / e.aw;
        double B = kneut * e.dens * e.sabs * 0.5 / lamda / e.aw * 0.001;
        double M = kmag * e.dens * e.mag / e.aw;
        double F = lamda * lamda * 0.5 / M_PI;
        e.n = Complex(1 - F * A, F * B);
        e.nmag = Complex(F * M, 0);
    }
    return INDEX_OK;
}

int calcindex(int s, int i) {
    return calcindex(datasets[s], models[s].inlay[i]);
}

std::string indexmsg(int code, int i) {
    if (code == INDEX_NOAW) return formatstr("--->Error Aw=0 in materi of layer %d", i);
    return "--->Error lamda=0 for neutrons";
}
