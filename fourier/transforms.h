// Thickness transforms of the Fourier page: the tapered fringe of ftset over
// q' turned into an amplitude per thickness bin d(b) = dfirst + b dstep,
// b = 0 .. Bin_No-1 (at most MAX_DATA bins), by a direct sum over the
// window's non-uniform q' points (no resampling). The window istart ..
// istart+nwin-1 is summed with widths dq_k = qcor[j+1] - qcor[j] (the last
// point: qcor[j] - qcor[j-1]); a window of fewer than two points has no
// width and gives amplitudes 0.
#pragma once

// The unnormalised Mexican hat exp(-u^2/2) (1 - u^2).
double mexhat(double u);

// dgrid and ftamp: |sum_k h_k f_k exp(-i q'_k d) dq_k| with h 1/2 at the two
// ends of the window and 1 between. msg (MSG_LEN characters) gets
// "DFTcalc--->OK". Result 0.
int DFTcalc(char* msg);

// dgrid and the FT_NSCALE rows of wavamp at the widths c = 0.4, 0.6, 0.8 and
// 1.0 d_max: 100 |sum_k 0.5 f_k exp(-i q'_k d) dq_k mexhat((q'_k - d)/c)|.
// ftamp is left as it is. msg gets "WAVcalc--->OK". Result 0.
int WAVcalc(char* msg);
