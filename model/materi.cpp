// Material files and the optical index of a layer entry.
#include "model/materi.h"

#include <cfloat>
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
    if (!in.open(curfname))
        return in.failure() == openresult::notregular ? MATERI_NOTREGULAR : MATERI_NOFILE;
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
    if (code == MATERI_NOTREGULAR) return notregularmsg(materi);
    if (code == MATERI_LONG || code == MATERI_FIELDS)
        return splitmsg(code == MATERI_LONG ? SPLIT_TOOLONG : SPLIT_TOOMANY,
                        ("in " + materi).c_str());
    return "--->Error materi file needs 7 number lines: " + materi;
}

namespace {

double narrow(double v) {
    return v;
}

// A long double beyond the double range becomes an infinity of its sign.
double narrow(long double v) {
    return std::fabs(v) <= DBL_MAX ? static_cast<double>(v) : v > 0 ? HUGE_VAL : -HUGE_VAL;
}

// The index formulas in the precision T. Long double holds every product of
// double inputs, so it gives the index wherever the index itself is a double
// (a density of 0 at a wavelength of 1e200 is plain vacuum).
template <class T> void indexof(const data& d, const layer& e, Complex& n, Complex& nmag) {
    const T lamda = d.lamda;
    if (d.probe == 0) {
        const T K = T(kxray) * lamda * lamda * T(e.dens) / T(e.aw);
        n = Complex(narrow(1 - K * T(e.f1)), narrow(K * T(e.f2)));
        nmag = 0;
    } else {
        const T A = T(kneut) * T(e.dens) * T(e.bc) / T(e.aw);
        const T B = T(kneut) * T(e.dens) * T(e.sabs) * T(0.5) / lamda / T(e.aw) * T(0.001);
        const T M = T(kmag) * T(e.dens) * T(e.mag) / T(e.aw);
        const T F = lamda * lamda * T(0.5) / T(M_PI);
        n = Complex(narrow(1 - F * A), narrow(F * B));
        nmag = Complex(narrow(F * M), 0);
    }
}

bool finite(Complex z) {
    return std::isfinite(z.real()) && std::isfinite(z.imag());
}

} // namespace

int calcindex(const data& d, layer& e) {
    const double lamda = d.lamda;
    if (d.probe != 0 && d.probe != 1) {
        e.n = 0;
        return INDEX_OK;
    }
    // The formulas divide by Aw (0 in a material file, or never read), and
    // for neutrons by the wavelength.
    int code = e.aw == 0 ? INDEX_NOAW : d.probe == 1 && lamda == 0 ? INDEX_NOLAMDA : INDEX_OK;
    if (code == INDEX_OK) {
        indexof<double>(d, e, e.n, e.nmag);
        if (!finite(e.n) || !finite(e.nmag)) indexof<long double>(d, e, e.n, e.nmag);
        if (!finite(e.n) || !finite(e.nmag)) code = INDEX_RANGE;
    }
    if (code != INDEX_OK) {
        e.n = 0;
        e.nmag = 0;
    }
    return code;
}

int calcindex(int s, int i) {
    return calcindex(datasets[s], models[s].inlay[i]);
}

std::string indexmsg(int code, int i) {
    // The user finds the entry by its row in the layer grid, which counts
    // from 1 as the ties do.
    const int row = i + 1;
    if (code == INDEX_NOAW) return formatstr("--->Error Aw=0 in materi of layer %d", row);
    if (code == INDEX_RANGE) return formatstr("--->Error index of layer %d out of range", row);
    return "--->Error lamda=0 for neutrons";
}
