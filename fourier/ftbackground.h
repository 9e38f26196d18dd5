// The Fresnel background of the Fourier page: one rough interface between
// the ambient medium and a substrate of index 1 - delta + i delta bdratio,
// scaled by I0 and raised by constant, and its residuals for the pre-fit.
#pragma once

// IRF and logIRF of points 0 .. npt-1 of ftset from delta, bdratio, rough,
// I0 and constant, at the angles x (raised to 1e-5 degrees) and lamda, under
// nambient. msg (MSG_LEN characters) gets "--->OK". Result 0.
int calcFTRF(char* msg);

// Writes x (delta, bdratio, rough, constant) into ftset and computes the
// background of these values.
void ftbackground(const double* x);

// Residual function of the pre-fit (the engine's contract): ftbackground(x),
// then fvec[i] = logI[i] - logIRF[i] inside the window (istart ..
// iend-1) and 0 elsewhere. m is the record's npt. Ignores dvec and priv;
// result 0.
int RFresid(int m, int n, const double* x, double* fvec, double** dvec, void* priv);
