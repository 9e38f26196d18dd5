// A count-rate curve as the joiner holds it: x and log10 of the rate.
#pragma once

#include <array>

// Points of one file and of the joined curve; also what a data file may hold.
inline constexpr int MAX_DATA = 2000;

struct curve {
    int npt = 0;
    std::array<double, MAX_DATA> x{};
    std::array<double, MAX_DATA> logr{}; // log10 of the rate in counts per second
};
