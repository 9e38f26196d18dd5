// Division that refuses a zero divisor the way the run-time layer refuses a
// bad number: the command stops with an error box instead of carrying an
// infinity or NaN into the cells and files.
#pragma once

#include <stdexcept>

struct EZeroDivide : std::runtime_error {
    EZeroDivide() : std::runtime_error("Floating point division by zero") {}
};

inline double divide(double a, double b) {
    if (b == 0) throw EZeroDivide();
    return a / b;
}
