// Curves for the Fourier tests: a film of known thickness on a substrate,
// computed by the model's stack kernel and written as data files in the
// forms the page reads, and a fresh Fourier record.
#pragma once

#include <string>
#include <vector>

// Clean globals with the window's constants, and the record as at start.
void freshft();

// A film on a silicon-like substrate at 1.54 A: theta from 0.05 to 3 degrees
// in npt even steps, R scaled by I0 plus the background.
struct filmcurve {
    double thick = 300; // Angstrom
    double lamda = 1.54;
    double I0 = 1e6;
    double bg = 1;
    std::vector<double> theta, I;
};
filmcurve makefilm(double thick, int npt = 600);

// The substrate alone without absorption, so the largest intensity (below
// the edge) is I0 as the background model takes it: (I0 - bg) R + bg.
struct fresnelcurve {
    double delta = 7.6e-6, bdratio = 0, rough = 7, I0 = 1e6, bg = 10;
    double lamda = 1.54;
    std::vector<double> theta, I;
};
fresnelcurve makefresnel(int npt = 400);

// The curve as a data file: x as theta (xaxis 0), 2theta (1) or q (2), the
// intensity linear (linlog 0) or log10 (linlog 1), "%.12e %.12e" lines with
// CR LF.
std::string curvetext(const std::vector<double>& theta, const std::vector<double>& I, double lamda,
                      int xaxis, int linlog);

// A fresh folder under the system's temporary folder, removed with its files.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    // Writes bytes as they are; returns the path.
    std::string write(const std::string& name, const std::string& bytes) const;

  private:
    std::string path_;
};

std::string readbytes(const std::string& path);

// Reads text into ftset as a data file in the given form; the reader's result.
int readtext(const TempDir& dir, const std::string& text, int xaxis, int linlog, double lamda,
             char* msg);
