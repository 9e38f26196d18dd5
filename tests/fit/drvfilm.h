// A film on a substrate in a data-set slot, measured with X-rays, for the
// driver tests and the benchmark.
#pragma once

// Fresh globals with the window's constants set.
void freshglobals();

// Slot s: a silicon-like substrate under nfilm films of the given thickness,
// roughness and density, X-rays of 1.5406 A on a theta axis of 201 points
// from 0.1 to 2.1 degrees, intensity scale 10^5 and background 2, every fit
// flag 0 and wide bounds. The measured curve is the model curve, with noise
// of sd decades when sd > 0, and sigma 0.01 decades everywhere.
void makefilm(int s, double thick, double sig, double dens, double noise = 0, int nfilm = 1);
