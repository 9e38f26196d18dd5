// Dead time of the counting detector and the paralyzable-model correction.
#pragma once

// Dead times in s of the two detectors the window offers.
inline constexpr double TAU_YAP = 4.538965e-7;
inline constexpr double TAU_NAI = 2.253545e-6;
// A typed dead time is never taken below this, in s: below it the
// correction is far under the counting noise of any rate the detectors reach.
inline constexpr double TAU_MIN = 1e-8;
// Fixed-point steps of one correction before it is finished by Newton steps.
inline constexpr int MAX_DEADIT = 20;

// Dead time in s for a value typed in microseconds, raised to TAU_MIN.
double othertau(double microseconds);

// True rate n of the paralyzable model m = n * exp(-n * tau), by the
// iteration n <- m * exp(tau * n) from n = m, at most maxit steps, stopping
// as soon as n exceeds 1 / tau.
//   m    measured rate, counts per second
//   tau  dead time, s (> 0)
// Below m = 1 / (e * tau) the result is the lower root: the iteration's own
// where it has settled within maxit steps, else that iteration finished by
// Newton steps to convergence. Above it the model has no root, and the first
// iterate beyond 1 / tau (or the last of the maxit iterates) is returned.
double deadtime(double m, double tau, int maxit);
