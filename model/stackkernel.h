// Specular reflectivity of a layer stack at a list of glancing angles.
#pragma once

#include <complex>

constexpr int STACK_BLOCK = 128; // angles per pass; the working set stays in the L1 cache
constexpr int STACK_LANES = 8;   // doubles of the widest vector; STACK_BLOCK is a multiple

// Scratch of one block of angles, structure of arrays, owned by the caller so
// that every thread has its own; 64-byte aligned like every array in it.
struct alignas(64) stackwork {
    double kx2r[STACK_BLOCK], kx2i[STACK_BLOCK]; // kx^2
    double klr[STACK_BLOCK], kli[STACK_BLOCK];   // kz below the interface
    double khr[STACK_BLOCK], khi[STACK_BLOCK];   // kz above it
    double xr[STACK_BLOCK], xi[STACK_BLOCK];     // B/A just below the interface
    double ar[STACK_BLOCK], ai[STACK_BLOCK];     // roughness factor: exponents, then exp and tan
    double pr[STACK_BLOCK], pi[STACK_BLOCK];     // phase factor: the same
    double growth[STACK_BLOCK];                  // largest real exponent of a factor so far
    double tmp[STACK_BLOCK];
};

// R = |B/A|^2 of the stack at each of nang angles, by the transfer recursion
// with Nevot-Croce roughness factors at every interface.
//   nlayer   entries, 0 the substrate .. nlayer-1 the top entry under the ambient
//   n        index of each entry, polarisation term already applied
//   thick    thickness of each entry in Angstrom; the top interface of entry j
//            lies at thick[0] + ... + thick[j] (the substrate's own counts)
//   sig      roughness in Angstrom of each entry's top interface
//   nambient index of the ambient medium above the top entry
//   k        2 pi / lambda in 1/Angstrom
//   costheta cosine of each glancing angle; R receives one value per angle
// The amplitudes are carried as their ratio B/A at each interface, which is
// the recursion rescaled by 1/A after every step: thick or absorbing stacks
// cannot overflow, and the substrate's thickness enters only through the
// ambient's own attenuation. Angles at which a roughness or gain factor grows
// large, and stacks of extreme magnitudes, go through stackreflone
// (model/stacklimit.h): R is finite wherever the formula's value is, and +inf
// only where it lies beyond the double range. nlayer 0 gives R = 0. w is the scratch.
void stackrefl(int nlayer, const std::complex<double>* n, const double* thick, const double* sig,
               std::complex<double> nambient, double k, const double* costheta, int nang, double* R,
               stackwork& w);
