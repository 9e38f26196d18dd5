#include "joiner/deadtime.h"

#include <cfloat>
#include <cmath>

namespace {

// Newton steps that finish the lower root: from below it they rise towards
// it without passing it, quadratically, and still halve the distance when
// the root is the double root at the model's peak.
constexpr int MAX_NEWTON = 200;

// Lower root of m = n exp(-n tau) from a start n below it, for 0 < m below
// the model's peak 1 / (e tau). g(n) = ln(n / m) - n tau is concave and rises
// up to 1 / tau, so a Newton step from below the root stays below it.
double lowerroot(double m, double tau, double n) {
    const double taulim = 1 / tau;
    for (int i = 0; i < MAX_NEWTON; ++i) {
        const double g = std::log(n / m) - n * tau;
        if (!(g < 0)) break; // at the root, to rounding
        const double next = n - g / (1 / n - tau);
        if (next >= taulim) return taulim; // the root is the peak, to rounding
        if (!(next > n)) break;
        n = next;
    }
    return n;
}

} // namespace

double othertau(double microseconds) {
    const double tau = microseconds * 1e-6;
    return tau < TAU_MIN ? TAU_MIN : tau;
}

double deadtime(double m, double tau, int maxit) {
    const double taulim = 1.0 / tau;
    double n = m, step = 0;
    for (int i = 0; i < maxit; ++i) {
        const double next = m * std::exp(tau * n);
        step = next - n;
        n = next;
        if (n > taulim) return n;
    }
    // Close to the peak the iteration creeps: rates of n tau = 0.9 stay 2 %
    // short after 20 steps. Where it has settled its result stands as it is.
    const bool settled = std::fabs(step) <= 4 * DBL_EPSILON * n;
    const bool belowpeak = m > 0 && m * tau * M_E < 1;
    return settled || !belowpeak ? n : lowerroot(m, tau, n);
}
