// The range an axis shows for its data: rounded out to steps of 1, 2 or 5
// times a power of ten (linear) or to whole decades (logarithmic), and the
// ticks of a linear one with their labels.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ui {

struct AxisRange {
    double minimum;
    double maximum;
    // Distance of the ticks on a linear axis; 0 leaves the ticks to the drawing.
    double step;
};

// low .. high: the smallest and largest drawn value; any false when nothing is
// drawn. fixedminimum, when given, is the lower end whatever the data.
AxisRange linearrange(double low, double high, bool any, std::optional<double> fixedminimum);
// The same for a logarithmic axis; low and high are above 0, and a fixed
// minimum that is not above 0 is not used.
AxisRange logrange(double low, double high, bool any, std::optional<double> fixedminimum);

struct AxisTick {
    double value;
    // The value rounded to the step, as printf's %g writes it but with as many
    // significant digits as the step needs when six are not enough; a value
    // within a billionth of a step of 0 reads "0".
    std::string label;
};

// The ticks of a linear range: from its minimum on by its step up to its
// maximum, or five spread over it when it has no step. None when a tick would
// not be finite, two labels would read alike, or the range holds more than a
// thousand steps.
std::vector<AxisTick> linearticks(const AxisRange& range);

} // namespace ui
