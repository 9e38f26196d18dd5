// Whether a tick label reads whole as a finite number, whatever the locale.
#pragma once

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

inline bool finitelabel(const std::string& label) {
    const char* end = label.data() + label.size();
    double value = 0;
    const std::from_chars_result got = std::from_chars(label.data(), end, value);
    return got.ec == std::errc() && got.ptr == end && std::isfinite(value);
}
