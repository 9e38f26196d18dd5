// Splicing one member of a series onto the curve joined so far.
#pragma once

#include "joiner/curve.h"

// Tolerance in x units of the bracket search over the overlap.
inline constexpr double ovtol = 0.0002;

// Results of splice.
inline constexpr int SPLICE_OK = 0;
inline constexpr int SPLICE_NOOVERLAP =
    1; // no joined point lies in [member's first x, joined last x]
inline constexpr int SPLICE_NOBRACKET = 2; // an overlap point beyond the member's last x + ovtol
inline constexpr int SPLICE_EQUALX = 3;    // a bracket of two equal member x values
inline constexpr int SPLICE_FULL = 4;      // the result would hold more than MAX_DATA points
inline constexpr int SPLICE_RANGE = 5;     // a shifted rate beyond what a double holds (or NaN)

// Shifts the joined curve in log10 onto the member's level over their common
// x range and appends the member. With a the member's first x, the overlap
// is the joined points with a <= x <= (joined last x); offset = mean of the
// member, interpolated linearly at the overlap points, minus the mean of
// those joined points. The new curve is the joined points from the first on
// while x <= a, each shifted by offset, then all member points unchanged.
// joined and member need at least one point each. On any result but
// SPLICE_OK, joined is unchanged.
int splice(curve& joined, const curve& member);
