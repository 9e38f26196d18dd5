#include "ui/axisrange.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <utility>

namespace ui {

namespace {

// 1, 2 or 5 times a power of ten, the first not below raw.
double nicestep(double raw) {
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double fraction = raw / magnitude;
    if (fraction <= 1) return magnitude;
    if (fraction <= 2) return 2 * magnitude;
    if (fraction <= 5) return 5 * magnitude;
    return 10 * magnitude;
}

// A value on a step (0.3 with step 0.1) stays an end despite the rounding of the division.
constexpr double slack = 1e-9;

// More steps than any axis could show apart.
constexpr double maxsteps = 1000;

std::string ticklabel(double value, double step) {
    // A tick stepped to 0 from a negative end misses it by a rounding error.
    if (std::fabs(value) < slack * step) return "0";
    // Six significant digits as %g has, more when the step lies beyond them.
    const double digits =
        std::floor(std::log10(std::fabs(value))) - std::floor(std::log10(step)) + 1;
    const int precision = static_cast<int>(std::clamp(digits, 6.0, 17.0));
    // to_chars writes "." whatever the locale the toolkit has set.
    char text[32];
    char* end =
        std::to_chars(text, text + sizeof text, value, std::chars_format::general, precision).ptr;
    return std::string(text, end);
}

// The axis keeps one category for each label: a value that is not finite, or
// two that read alike, would show "nan" or "inf", or drop a tick unseen.
std::vector<AxisTick> labelled(const std::vector<double>& values, double step) {
    if (!(std::isfinite(step) && step > 0)) return {};
    std::vector<AxisTick> ticks;
    for (const double value : values) {
        if (!std::isfinite(value)) return {};
        std::string label = ticklabel(value, step);
        for (const AxisTick& tick : ticks)
            if (tick.label == label) return {};
        ticks.push_back({value, std::move(label)});
    }
    return ticks;
}

} // namespace

AxisRange linearrange(double low, double high, bool any, std::optional<double> fixedminimum) {
    if (!any) {
        low = 0;
        high = 1;
    }
    if (fixedminimum) {
        low = *fixedminimum;
        if (high <= low) high = low + 1;
    }
    if (high == low) {
        const double margin = low != 0 ? std::fabs(low) * 0.1 : 1;
        // A series at the edge of the double range keeps finite ends.
        low = std::max(low - margin, -DBL_MAX);
        high = std::min(high + margin, DBL_MAX);
    }
    const double span = high - low;
    if (!std::isfinite(span) || span < std::fabs(high) * 1e-12) return {low, high, 0};
    const double step = nicestep(span / 5);
    const double minimum = fixedminimum ? low : std::floor(low / step + slack) * step;
    const double maximum = std::ceil(high / step - slack) * step;
    // Rounded out to the step, an end or the distance of the ends may leave the double range.
    if (!std::isfinite(maximum - minimum)) return {low, high, 0};
    return {minimum, maximum, step};
}

AxisRange logrange(double low, double high, bool any, std::optional<double> fixedminimum) {
    if (!any) {
        low = 1;
        high = 10;
    }
    double minimum = std::pow(10.0, std::floor(std::log10(low)));
    double maximum = std::pow(10.0, std::ceil(std::log10(high)));
    if (fixedminimum && *fixedminimum > 0) minimum = *fixedminimum;
    if (!std::isfinite(maximum)) maximum = DBL_MAX;
    if (minimum <= 0) minimum = DBL_MIN;
    if (maximum <= minimum) maximum = minimum <= DBL_MAX / 10 ? minimum * 10 : DBL_MAX;
    return {minimum, maximum, 0};
}

std::vector<AxisTick> linearticks(const AxisRange& range) {
    std::vector<double> values;
    if (range.step > 0) {
        const double steps = std::floor((range.maximum - range.minimum) / range.step + slack);
        if (!(steps >= 0 && steps <= maxsteps)) return {};
        for (int k = 0; k <= static_cast<int>(steps); ++k)
            values.push_back(std::min(range.minimum + k * range.step, range.maximum));
        return labelled(values, range.step);
    }
    // Weighted ends rather than the minimum plus a spread, which overflow on the widest range.
    const double spread = range.maximum / 4 - range.minimum / 4;
    for (int k = 0; k <= 4; ++k)
        values.push_back(range.minimum * (1 - k / 4.0) + range.maximum * (k / 4.0));
    return labelled(values, spread);
}

} // namespace ui
