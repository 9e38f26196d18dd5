// The page's formulas take numbers from anywhere in the double range (a
// wavelength of 1e-300 A, an angle of 1e308 degrees), so an intermediate
// product can leave that range although the formula's value lies inside it.
#pragma once

#include <cmath>
#include <limits>
#include <type_traits>

static_assert(std::numeric_limits<long double>::max_exponent >
                  2 * std::numeric_limits<double>::max_exponent,
              "the page's wide evaluation needs a long double of a wider range");

// formula(real) evaluates one formula in the type of real, a tag whose value
// is not used: in double as the plain expression, in long double with its
// operands widened where a product could leave the double range. The double
// result where it is finite, so that every ordinary result keeps its bits;
// otherwise the long double one, whose range holds every intermediate of
// these formulas. The result is not finite only when the formula's value
// itself lies beyond the double range.
template <typename Formula> double widened(Formula formula) {
    static_assert(std::is_same_v<decltype(formula(0.0)), double>,
                  "the direct evaluation must be the double formula itself");
    const double direct = formula(0.0);
    return std::isfinite(direct) ? direct : static_cast<double>(formula(0.0L));
}
