// Division and product that refuse what the run-time layer would trap: a
// zero divisor, or a result beyond the double range. The command stops with
// an error box instead of carrying an infinity or NaN into the cells and files.
#pragma once

#include <cmath>
#include <stdexcept>

struct EZeroDivide : std::runtime_error {
    EZeroDivide() : std::runtime_error("Floating point division by zero") {}
};

struct EOverflow : std::runtime_error {
    EOverflow() : std::runtime_error("Floating point overflow") {}
};

inline double divide(double a, double b) {
    if (b == 0) throw EZeroDivide();
    const double q = a / b;
    if (!std::isfinite(q)) throw EOverflow();
    return q;
}

inline double multiply(double a, double b) {
    const double p = a * b;
    if (!std::isfinite(p)) throw EOverflow();
    return p;
}
