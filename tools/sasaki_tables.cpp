// Writes data/Sasaki_Table/<Symbol>.fp from the anomalous scattering factors
// of Sasaki's report (Cromer-Liberman method) that libcctbx carries.
//
// The library answers f' and f'' at any wavelength by linear interpolation
// between its knots: a 0.01 A grid from 0.10 to 2.89 A plus fine runs at the
// K and L absorption edges. A 0.01 A grid alone would cut every edge, so the
// function is sampled every 1e-5 A and thinned to a polyline: the 0.01 A
// grid points, then, segment by segment, the sample farthest from the
// polyline until none is farther than five units of the last written digit.
// Before a file is written, the polyline of the written (rounded) values is
// checked against every sample.
//
// Layout: two header lines, then wavelength (A, ascending), photon energy
// (keV, not read by the material maker), f', f''.
//
// Usage: sasaki_tables <output folder>
#include <cctbx/eltbx/sasaki.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const double lambda_first = 0.10;
const double lambda_last = 2.89;
const double sample_step = 1e-5;
const long samples_per_grid_step = 1000; // the library's 0.01 A grid
// Five units of the last written digit: far below what a material constant
// needs, yet it keeps every step of an edge.
const double refine_tolerance = 5e-4;
// The written values carry four decimals, which adds at most half a unit.
const double written_tolerance = refine_tolerance + 5e-5;
const double ev_angstrom = 12398.42;

struct point {
    double lambda;
    double fp;
    double fdp;
};

double rounded(double v) {
    return std::round(v * 1e4) / 1e4;
}

std::vector<point> sample(const cctbx::eltbx::sasaki::table& t) {
    const long n = std::lround((lambda_last - lambda_first) / sample_step);
    std::vector<point> out;
    out.reserve(n + 1);
    for (long i = 0; i <= n; ++i) {
        double lambda = lambda_first + i * sample_step;
        cctbx::eltbx::fp_fdp f = t.at_angstrom(lambda);
        if (!f.is_valid()) {
            std::fprintf(stderr, "%s: no value at %.5f A\n", t.label(), lambda);
            std::exit(1);
        }
        out.push_back({lambda, f.fp(), f.fdp()});
    }
    return out;
}

double distance(const point& a, const point& b, const point& p) {
    double t = (p.lambda - a.lambda) / (b.lambda - a.lambda);
    double fp = a.fp + (b.fp - a.fp) * t;
    double fdp = a.fdp + (b.fdp - a.fdp) * t;
    return std::fmax(std::fabs(fp - p.fp), std::fabs(fdp - p.fdp));
}

// Indices into the samples of the points the polyline keeps, ascending.
std::vector<size_t> thin(const std::vector<point>& s) {
    std::vector<size_t> keep;
    for (size_t i = 0; i < s.size(); i += samples_per_grid_step)
        keep.push_back(i);
    if (keep.back() != s.size() - 1) keep.push_back(s.size() - 1);
    for (bool added = true; added;) {
        added = false;
        std::vector<size_t> next{keep.front()};
        for (size_t j = 0; j + 1 < keep.size(); ++j) {
            size_t worst = 0;
            double far = refine_tolerance;
            for (size_t i = keep[j] + 1; i < keep[j + 1]; ++i) {
                double d = distance(s[keep[j]], s[keep[j + 1]], s[i]);
                if (d > far) {
                    far = d;
                    worst = i;
                }
            }
            if (worst) {
                next.push_back(worst);
                added = true;
            }
            next.push_back(keep[j + 1]);
        }
        keep.swap(next);
    }
    return keep;
}

std::vector<point> knots(const std::vector<point>& s) {
    std::vector<point> k;
    for (size_t i : thin(s))
        k.push_back({s[i].lambda, rounded(s[i].fp), rounded(s[i].fdp)});
    return k;
}

// Largest deviation of the polyline through the knots from the samples.
double deviation(const std::vector<point>& s, const std::vector<point>& k) {
    double worst = 0;
    size_t j = 0;
    for (const point& p : s) {
        while (j + 2 < k.size() && k[j + 1].lambda <= p.lambda)
            ++j;
        worst = std::fmax(worst, distance(k[j], k[j + 1], p));
    }
    return worst;
}

void write(const std::string& path, const cctbx::eltbx::sasaki::table& t,
           const std::vector<point>& k) {
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) {
        std::fprintf(stderr, "cannot create %s\n", path.c_str());
        std::exit(1);
    }
    std::fprintf(f, "Sasaki (1989) anomalous scattering factors, %s, Z = %d\n", t.label(),
                 t.atomic_number());
    std::fprintf(f, "lambda(A)  E(keV)  f'  f''\n");
    for (const point& p : k)
        std::fprintf(f, "%.5f %.4f %.4f %.4f\n", p.lambda, ev_angstrom / p.lambda / 1000, p.fp,
                     p.fdp);
    if (std::fclose(f) != 0) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::exit(1);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sasaki_tables <output folder>\n");
        return 2;
    }
    cctbx::eltbx::sasaki::table_iterator it;
    for (cctbx::eltbx::sasaki::table t = it.next(); t.is_valid(); t = it.next()) {
        std::vector<point> s = sample(t);
        std::vector<point> k = knots(s);
        double worst = deviation(s, k);
        if (worst > written_tolerance || k.size() > 3000) {
            std::fprintf(stderr, "%s: %zu knots, deviation %.2e\n", t.label(), k.size(), worst);
            return 1;
        }
        write(std::string(argv[1]) + "/" + t.label() + ".fp", t, k);
        std::printf("%s: %zu lines, deviation %.1e\n", t.label(), k.size(), worst);
    }
    return 0;
}
