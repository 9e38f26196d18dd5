// The records of a layer model and of a data set and their capacities,
// shared by the analysis program and the parameter editor. Each program owns
// its tables of these records (the analysis program's in model/slots.h); the
// routines that both programs use take the records they work on.
#pragma once

#include <complex>
#include <string>

using Complex = std::complex<double>;

// Capacities; every table below is bounded by them, and input that would go
// past one is refused with a status text.
constexpr int MAX_DATA = 2000;  // points of a data set
constexpr int MAX_FILE = 6;     // data-set slots of the analysis program
constexpr int MAX_LAY = 200;    // input entries of a model
constexpr int MAX_LAYALL = 400; // layers of the unrolled stack
constexpr int MAX_PAR = 50;     // ties of one model; fit parameters
constexpr int MAX_PROF = 1000;  // density-profile points
constexpr int MAX_TOK = 50;     // fields of one tokenised line
constexpr int MSG_LEN = 100;    // status text buffer handed to the readers
constexpr int GBUF_LEN = 1025;  // line buffer of the material and data readers

// Non-blank lines of a parameter file: the header and MAX_LAY entries.
constexpr int MAX_LINES = 12 + 5 * MAX_LAY;

// The field limit every reader passes to splitline (above the table's
// MAX_TOK slots; splitline refuses a line whose fields do not fit).
constexpr int maxtok = 200;

// Constants of the optical-index formulas.
constexpr double kxray = 2.7008649e-06;
constexpr double kneut = 6.022142e-06;
constexpr double kmag = 1.62297e-05;

// Derivative steps of dens, thick, sig, mag and of x0sift, logI0, BG.
constexpr double laystep[4] = {0.01, 0.02, 0.1, 0.01};
constexpr double datstep[3] = {0.02, 0.02, 0.1};
// The magnetism's place among a layer's four quantities (fitflag, step, laystep),
// which is also the kind of its fit parameters (partype).
constexpr int MAG_QUANTITY = 3;

// Entry kinds (layer.kind).
constexpr int KIND_SINGLE = 0;
constexpr int KIND_HEAD = 1;
constexpr int KIND_MEMBER = 2;

// One layer entry: an input entry of the parameter file or a member of the
// unrolled stack.
struct layer {
    std::string typ;    // type token, upper-cased: "S..." single, "G..." group
    std::string materi; // material file name relative to the parameter file
    int kind = 0;       // KIND_SINGLE, KIND_HEAD or KIND_MEMBER
    int rept = 0;       // head: repetitions of the group
    int gcnt = 0;       // head: members of the group; member: 1-based position
    int sigjoin = 0;    // head: non-zero ramps the roughness over the group
    double dens = 0, dens_min = 0, dens_max = 0;    // g/cm3
    double thick = 0, thick_min = 0, thick_max = 0; // Angstrom
    double sig = 0, sig_min = 0, sig_max = 0;       // Angstrom, top interface
    double mag = 0, mag_min = 0, mag_max = 0;       // Bohr magnetons per formula unit
    int fitflag[4] = {};   // dens, thick, sig, mag: >0 free, 0 fixed, -(j+1) tied to entry j
    double step[4] = {};   // derivative steps, from laystep
    double aw = 0;         // molar mass, g/mol
    double f1 = 0, f2 = 0; // X-ray scattering factors
    double bc = 0;         // neutron coherent scattering length, fm
    double sabs = 0;       // neutron absorption cross-section, barn
    Complex n;             // index 1 - delta + i beta
    Complex nmag;          // magnetic term; the reflectivity uses n - pol * nmag
};

// One data set: the header of a parameter file and the curve.
struct data {
    std::string fname; // full path of the data file
    int linlog = 0;    // 0 linear intensities, otherwise log10
    int probe = 0;     // 0 X-rays, 1 neutrons
    int xaxis = 0;     // 0 theta (deg), 1 2theta (deg), 2 q (1/Angstrom)
    double lamda = 0;  // wavelength, Angstrom
    double diverg = 0; // FWHM in x units; 0 switches the smearing off
    double pol = 0;    // 0 non-magnetic, +1 pol+, -1 pol-
    double xmin = 0, xmax = 0;
    double x0sift = 0, x0sift_min = 0, x0sift_max = 0;
    double logI0 = 0, logI0_min = 0, logI0_max = 0;
    double BG = 0, BG_min = 0, BG_max = 0;
    int fitflag[3] = {}; // x0sift, logI0, BG: >0 free
    double step[3] = {}; // from datstep
    int npt = 0;
    double x[MAX_DATA] = {};
    double I[MAX_DATA] = {};
    double logI[MAX_DATA] = {};
    double Ical[MAX_DATA] = {};
    double logIcal[MAX_DATA] = {};
    double sigma[MAX_DATA] = {};
    double IRF[MAX_DATA] = {};
    double logIRF[MAX_DATA] = {};
};

// The layer model of one data set.
struct model {
    std::string parfile;     // path of the parameter file
    int simfit = 0;          // 0 simulation on a 201-point grid, otherwise fit to the data file
    int nlay = 0;            // input entries
    int nglay = 0;           // groups among them
    int layall = 0;          // layers of the unrolled stack
    layer inlay[MAX_LAY];    // entry 0 is the substrate
    layer exlay[MAX_LAYALL]; // entry 0 the substrate, layall-1 the top layer
};

// The ties of one model, in the order they were applied.
struct linktab {
    int nlink = 0;
    int ltyp[MAX_PAR] = {};  // 0 dens, 1 thick, 2 sig, 3 mag
    int lfrom[MAX_PAR] = {}; // input entry whose value is copied
    int lto[MAX_PAR] = {};   // input entry that receives it
};
