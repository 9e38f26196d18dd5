/*
 * Builds the inputs the Fourier tests read. evenangles spaces theta evenly, and stackcurve turns a
 * layer stack into intensities through stackrefl as I0 R + bg; makefilm and makefresnel fix the
 * stacks fed to it. curvetext writes such a curve as data-file text, and TempDir gives it a folder
 * of its own. readtext writes that text there as curve.dat and loads it with ftload, after setting
 * the record's axis and scale flags. freshft resets the globals and the Fourier record, so a test
 * calls it before anything is read.
 */
#include "ftfixture.h"

#include <cmath>
#include <complex>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "fit/fitglobals.h"
#include "fourier/ftcommands.h"
#include "fourier/ftdata.h"
#include "fourier/ftreader.h"
#include "model/slots.h"
#include "model/stackkernel.h"

namespace {

// Point j is 0.05 + 2.95 j / (npt - 1) degrees, so the first point is 0.05 and the last is 3; for
// npt 600 the step is about 0.00492 degrees.
std::vector<double> evenangles(int npt) {
    std::vector<double> theta(npt);
    for (int j = 0; j < npt; ++j)
        theta[j] = 0.05 + (3.0 - 0.05) * j / (npt - 1);
    return theta;
}

// n, thick and sig hold one entry per layer. stackrefl takes the cosines of the angles, an ambient
// index of 1 and the wavenumber 2 pi / lamda, and fills R; each intensity is then I0 R + bg.
std::vector<double> stackcurve(const std::vector<double>& theta, int nlayer,
                               const std::complex<double>* n, const double* thick,
                               const double* sig, double lamda, double I0, double bg) {
    std::vector<double> cost(theta.size()), R(theta.size()), I(theta.size());
    for (size_t j = 0; j < theta.size(); ++j)
        cost[j] = std::cos(theta[j] * M_PI / 180);
    stackwork work;
    stackrefl(nlayer, n, thick, sig, Complex(1, 0), 2 * M_PI / lamda, cost.data(),
              static_cast<int>(theta.size()), R.data(), work);
    for (size_t j = 0; j < theta.size(); ++j)
        I[j] = I0 * R[j] + bg;
    return I;
}

} // namespace

void freshft() {
    initglobals();
    resetftdata();
    nambient = Complex(1, 0);
    deg2rad = 0.017453292519943295;
    rad2deg = 57.29577951308232;
    NP = 0;
    npar0 = 0;
}

filmcurve makefilm(double thick, int npt) {
    filmcurve c;
    c.thick = thick;
    c.theta = evenangles(npt);
    const std::complex<double> n[2] = {{1 - 7.6e-6, 1.7e-7}, {1 - 1.4e-5, 1.2e-6}};
    // The first layer has thickness 0 and the index of makefresnel's default substrate, delta
    // 7.6e-6; the second is the film, of the given thickness; both have roughness 3.
    const double t[2] = {0, thick}, sig[2] = {3, 3};
    c.I = stackcurve(c.theta, 2, n, t, sig, c.lamda, c.I0, c.bg);
    return c;
}

fresnelcurve makefresnel(int npt) {
    fresnelcurve c;
    c.theta = evenangles(npt);
    // The imaginary part is delta times bdratio, which is 0 by default. Passing I0 - bg as the
    // scale makes total reflection, R = 1, come out at exactly I0 once bg is added.
    const std::complex<double> n(1 - c.delta, c.delta * c.bdratio);
    const double t = 0;
    c.I = stackcurve(c.theta, 1, &n, &t, &c.rough, c.lamda, c.I0 - c.bg, c.bg);
    return c;
}

std::string curvetext(const std::vector<double>& theta, const std::vector<double>& I, double lamda,
                      int xaxis, int linlog) {
    std::string text;
    char line[80];
    for (size_t j = 0; j < theta.size(); ++j) {
        double x = theta[j];
        if (xaxis == 1) x = 2 * theta[j];
        // For xaxis 2, theta 1 degree at 1.54 gives q = 4 pi sin(1 deg) / 1.54, about 0.1424.
        if (xaxis == 2) x = 4 * M_PI * std::sin(theta[j] * M_PI / 180) / lamda;
        const double y = linlog == 1 ? std::log10(I[j]) : I[j];
        // %.12e keeps 13 significant digits, so the reader gets the curve back almost exactly; two
        // such numbers with CR LF fit in the 80-byte line.
        std::snprintf(line, sizeof line, "%.12e %.12e\r\n", x, y);
        text += line;
    }
    return text;
}

TempDir::TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "fouriertest-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, which is why a writable copy of the template is
    // passed. The trailing slash lets callers append a file name directly, as in dir.path() +
    // "film.FT"; on failure path_ is empty.
    path_ = mkdtemp(tmpl.data()) ? tmpl + "/" : std::string();
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload of remove_all reports errors through ec instead of throwing, so the
    // destructor does not throw.
    std::filesystem::remove_all(path_, ec);
}

std::string TempDir::write(const std::string& name, const std::string& bytes) const {
    // Binary mode writes CR LF exactly as given. The temporary stream closes at the end of the
    // statement, so the file is complete before the path is returned.
    std::ofstream(path_ + name, std::ios::binary) << bytes;
    return path_ + name;
}

std::string readbytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int readtext(const TempDir& dir, const std::string& text, int xaxis, int linlog, double lamda,
             char* msg) {
    ftset.xaxis = xaxis;
    ftset.linlog = linlog;
    // Each call writes curve.dat and replaces the one before it in the folder; saving then places
    // curve.FT beside it.
    return ftload(dir.write("curve.dat", text), lamda, msg);
}
