// The page's formulas take numbers from anywhere in the double range (a
// wavelength of 1e-300 A, an angle of 1e308 degrees), so an intermediate
// product can leave that range although the formula's value lies inside it.
#pragma once

#include <cmath>
#include <limits>

static_assert(std::numeric_limits<long double>::max_exponent >
                  2 * std::numeric_limits<double>::max_exponent,
              "the page's wide evaluation needs a long double of a wider range");

// The double evaluation where it is finite, so that every ordinary result
// keeps its bits; otherwise the same formula evaluated by wide in long
// double, whose range holds every intermediate of these formulas. The result
// is not finite only when the formula's value itself lies beyond the double
// range.
template <typename Wide> double widened(double direct, Wide wide) {
    return std::isfinite(direct) ? direct : static_cast<double>(wide());
}
