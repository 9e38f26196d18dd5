// The Fresnel reference curve of one data set of the analysis program.
#pragma once

// The bare substrate (exlay[0], its polarisation term, its thickness as the
// interface height) under the ambient medium with the roughness of the top
// entry exlay[layall-1], smeared, scaled, offset and floored like calcrefl.
// Writes IRF and logIRF of points 0 .. npt-1 and nothing else. An empty stack
// has no interface and gives R = 0, as calcrefl does. msg and result as calcrefl.
int calcRF(int s, char* msg);
