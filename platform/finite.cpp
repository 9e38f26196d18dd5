/*
 * Returns false at the first NaN or infinite value; the list form forwards to the pointer form.
 */
#include "platform/finite.h"

#include <cmath>

bool allfinite(std::initializer_list<double> values) {
    return allfinite(values.begin(), static_cast<int>(values.size()));
}

bool allfinite(const double* values, int n) {
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(values[i])) return false;
    return true;
}

const char* const NOTFINITE_MSG = "--->Error a value to save is not a number ";
