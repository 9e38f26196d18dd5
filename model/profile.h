// The mass-density depth profile of a model, each interface smeared by its
// roughness as an error function.
#pragma once

#include "model/records.h"

// Depth z in Angstrom (0 at the substrate's top interface, growing towards
// the surface) and density in g/cm3 of the last profile computed.
extern double profz[MAX_PROF];
extern double profrho[MAX_PROF];

// Fills profz and profrho from models[s].exlay on an equidistant grid of whole
// Angstrom steps and returns the number of points to show. Points no layer's
// range reaches are 0, and ranges are cut to the MAX_PROF points of the grid.
// An empty stack, or one whose span (thicknesses above the substrate plus ten
// roughnesses at either end) is not above 0, has no grid: result 0.
int calcprof(int s);

// Substrate occupation at depth z below an interface at z0 of roughness sig;
// 1 when sig is not above 0.
double erfstep(double z, double z0, double sig);

// Occupation at depth z of a layer between zlo and zhi whose bottom interface
// has the roughness siglo and top interface sighi; 1 when either is not above
// 0, never below 0.
double erfslab(double z, double zlo, double zhi, double siglo, double sighi);

// erfc(x) / 2 to about double precision, in every range of x.
double halferfc(double x);
