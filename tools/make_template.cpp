// Writes the template of the analysis program and the editor: template.par,
// an X-ray model of a Mo/Si multilayer on silicon, and template.dat, a
// measurement of it simulated with the analysis program's own reader and
// model curve plus the counting noise of a laboratory reflectometer.
//
// The curve is computed for the true model; template.par then carries start
// values a little off the true ones, so that "Template" followed by "Fit"
// has something to find. The material files (make_materials) must be in the
// template folder first.
//
// Usage: make_template <template folder>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>

#include "model/paramfile.h"
#include "model/paramwriter.h"
#include "model/records.h"
#include "platform/textutil.h"
#include "platform/textwriter.h"

namespace {

// The scan: theta from 0.05 to 4 degrees in steps of 0.005 degrees.
const double theta_first = 0.05;
const double theta_step = 0.005;
const int npoints = 791;

// The counting: every point is counted until about min_counts have arrived
// (a constant-statistics scan), between min_time and max_time seconds.
const double min_counts = 25;
const double min_time = 1, max_time = 300;
const unsigned seed = 2018;

struct value {
    double v, lo, hi;
    int flag;
};

struct entry {
    const char* typ;
    const char* materi;
    int rept, sigjoin;
    value q[4]; // dens, thick, sig, mag
};

// The true model, substrate first.
const entry truth[] = {
    {"S", "si.mf", 0, 0, {{2.329, 2.0, 2.5, 0}, {0, 0, 0, 0}, {3.0, 0, 8, 0}, {0, 0, 0, 0}}},
    {"S", "sio2.mf", 0, 0, {{2.2, 1.8, 2.6, 0}, {12.0, 5, 25, 0}, {3.0, 0, 8, 0}, {0, 0, 0, 0}}},
    {"G1", "mo.mf", 10, 1, {{10.2, 9, 10.3, 0}, {26.3, 20, 32, 1}, {3.0, 0, 8, 0}, {0, 0, 0, 0}}},
    {"G1",
     "si.mf",
     0,
     0,
     {{2.329, 2.0, 2.5, -1}, {43.6, 38, 50, 1}, {5.0, 0, 10, 0}, {0, 0, 0, 0}}},
    {"S", "sio2.mf", 0, 0, {{2.2, 1.8, 2.6, -2}, {21.0, 10, 30, 1}, {4.0, 0, 10, 1}, {0, 0, 0, 0}}},
};
const int nentries = sizeof truth / sizeof truth[0];

// x0sift, logI0, BG of the truth.
const value truthdata[3] = {{0, -0.05, 0.05, 0}, {6.02, 5.5, 6.5, 1}, {0.15, 0, 2, 1}};

// Where template.par starts a fit: (entry, quantity, value).
struct start {
    int e, q;
    double v;
};
const start starts[] = {{2, 1, 26.0}, {3, 1, 44.0}, {4, 1, 20.0}, {4, 2, 3.0}};
const double start_logI0 = 6.0, start_BG = 0.3;

void setvalue(layer& l, int q, const value& v) {
    double* fields[4][3] = {{&l.dens, &l.dens_min, &l.dens_max},
                            {&l.thick, &l.thick_min, &l.thick_max},
                            {&l.sig, &l.sig_min, &l.sig_max},
                            {&l.mag, &l.mag_min, &l.mag_max}};
    *fields[q][0] = v.v;
    *fields[q][1] = v.lo;
    *fields[q][2] = v.hi;
    l.fitflag[q] = v.flag;
}

void filltruth(data& d, model& m, const std::string& datapath) {
    m.simfit = 1;
    m.nlay = nentries;
    for (int i = 0; i < nentries; ++i) {
        layer& l = m.inlay[i];
        l.typ = truth[i].typ;
        l.materi = truth[i].materi;
        bool group = l.typ[0] == 'G';
        bool head = group && (i == 0 || m.inlay[i - 1].typ != l.typ);
        l.kind = !group ? KIND_SINGLE : head ? KIND_HEAD : KIND_MEMBER;
        l.rept = truth[i].rept;
        l.sigjoin = truth[i].sigjoin;
        for (int q = 0; q < 4; ++q)
            setvalue(l, q, truth[i].q[q]);
    }
    d.fname = datapath;
    d.linlog = 0;
    d.probe = 0;
    d.xaxis = 0;
    d.pol = 0;
    d.lamda = 1.54;
    d.diverg = 0.005;
    d.xmin = theta_first;
    d.xmax = theta_first + (npoints - 1) * theta_step;
    double* fields[3][3] = {{&d.x0sift, &d.x0sift_min, &d.x0sift_max},
                            {&d.logI0, &d.logI0_min, &d.logI0_max},
                            {&d.BG, &d.BG_min, &d.BG_max}};
    for (int k = 0; k < 3; ++k) {
        *fields[k][0] = truthdata[k].v;
        *fields[k][1] = truthdata[k].lo;
        *fields[k][2] = truthdata[k].hi;
        d.fitflag[k] = truthdata[k].flag;
    }
}

double theta(int i) {
    return theta_first + i * theta_step;
}

// False, once stderr tells why path was not written.
bool notwritten(const std::string& path, const std::string& reason) {
    std::fprintf(stderr, "%s\n", withreason("cannot write " + path, reason).c_str());
    return false;
}

// A data file whose abscissae are the scan; the reader then computes the
// model curve on them.
bool writegrid(const std::string& path) {
    TextWriter out;
    if (!out.open(path)) return notwritten(path, out.reason());
    for (int i = 0; i < npoints; ++i)
        out.printf("%.3f %.6e\n", theta(i), 1.0);
    return out.close() || notwritten(path, out.reason());
}

// Every point draws from a generator of its own, so that a change of the
// model curve in its last digits changes no other point's noise.
bool writecounts(const std::string& path, const data& d) {
    TextWriter out;
    if (!out.open(path)) return notwritten(path, out.reason());
    for (int i = 0; i < d.npt; ++i) {
        double rate = d.Ical[i];
        double time = std::clamp(min_counts / rate, min_time, max_time);
        std::seed_seq point{seed, static_cast<unsigned>(i)};
        std::mt19937 gen(point);
        std::poisson_distribution<long> counting(rate * time);
        long counts = counting(gen);
        if (counts <= 0) {
            std::fprintf(stderr, "no counts at %.3f degrees\n", d.x[i]);
            return false;
        }
        out.printf("%.3f %.6e\n", d.x[i], counts / time);
    }
    return out.close() || notwritten(path, out.reason());
}

// The model of slot 0 as the template's parameter file.
bool writemodel(const std::string& path) {
    std::string why;
    const int r = writeparam(datasets[0], models[0], path, &why);
    if (r < 0) return notwritten(path, why);
    if (r > 0) std::fprintf(stderr, "%s\n", why.c_str());
    return r == 0;
}

bool load(const std::string& parpath) {
    char msg[MSG_LEN];
    models[0].parfile = parpath;
    int r = readparam(0, msg);
    if (r != 0 || std::string(msg) != "--->OK") {
        std::fprintf(stderr, "%s: %d %s\n", parpath.c_str(), r, msg);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_template <template folder>\n");
        return 2;
    }
    std::string folder = argv[1];
    if (folder.back() != '/') folder += '/';
    const std::string parpath = folder + "template.par", datapath = folder + "template.dat";

    initglobals();
    nambient = Complex(1, 0);
    deg2rad = M_PI / 180;
    rad2deg = 180 / M_PI;

    filltruth(datasets[0], models[0], datapath);
    if (!writemodel(parpath) || !writegrid(datapath) || !load(parpath) ||
        datasets[0].npt != npoints || !writecounts(datapath, datasets[0])) {
        std::fprintf(stderr, "cannot simulate the template\n");
        return 1;
    }
    std::printf("true model: %d layers, I from %.3g to %.3g cps\n", models[0].layall,
                *std::max_element(datasets[0].Ical, datasets[0].Ical + npoints),
                *std::min_element(datasets[0].Ical, datasets[0].Ical + npoints));

    filltruth(datasets[0], models[0], datapath);
    for (const start& s : starts) {
        value v = truth[s.e].q[s.q];
        v.v = s.v;
        setvalue(models[0].inlay[s.e], s.q, v);
    }
    datasets[0].logI0 = start_logI0;
    datasets[0].BG = start_BG;
    if (!writemodel(parpath) || !load(parpath)) {
        std::fprintf(stderr, "cannot write the template\n");
        return 1;
    }
    std::printf("%s\n%s\n", parpath.c_str(), datapath.c_str());
    freeglobals();
    return 0;
}
