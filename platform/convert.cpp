/*
 * Parses trimmed text into int or double, validating the whole text by hand before calling strtoll
 * or the "C"-locale strtod_l, so every rejection goes through refuse, which throws EConvertError
 * quoting the untrimmed input.
 */
#include "platform/convert.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "platform/cnumeric.h"
#include "platform/textutil.h"

namespace {

bool isdigitc(char c) { return c >= '0' && c <= '9'; }

[[noreturn]] void refuse(const std::string& text, const char* kind) {
    throw EConvertError("'" + text + "' is not a valid " + kind + " value");
}

// Checks the float grammar by hand so that strtod's locale and its
// extensions (hex, inf, nan) never decide what is accepted.
bool isfloattext(const std::string& s) {
    size_t i = 0, n = s.size();
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    size_t digits = 0;
    while (i < n && isdigitc(s[i])) ++i, ++digits;
    if (i < n && s[i] == '.') {
        ++i;
        while (i < n && isdigitc(s[i])) ++i, ++digits;
    }
    // The mantissa needs a digit on one side of the point: ".5" and "5." pass, "." and "+" fail.
    if (digits == 0) return false;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
        size_t ed = 0;
        while (i < n && isdigitc(s[i])) ++i, ++ed;
        if (ed == 0) return false;
    }
    return i == n;
}

// strtod in the "C" locale regardless of the process locale.
double cstrtod(const std::string& s) {
    return strtod_l(s.c_str(), nullptr, cnumericlocale());
}

} // namespace

int strtoint(const std::string& text) {
    std::string s = trim(text);
    size_t i = 0;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) i = 1;
    if (i == s.size()) refuse(text, "integer");
    for (size_t k = i; k < s.size(); ++k)
        if (!isdigitc(s[k])) refuse(text, "integer");
    errno = 0;
    long long v = std::strtoll(s.c_str(), nullptr, 10);
    // The digits are already checked, so only range remains: "2147483648" fits a long long but
    // exceeds INT_MAX and is refused.
    if (errno == ERANGE || v < INT_MIN || v > INT_MAX) refuse(text, "integer");
    return static_cast<int>(v);
}

double strtofloat(const std::string& text) {
    std::string s = trim(text);
    if (!isfloattext(s)) refuse(text, "floating point");
    double v = cstrtod(s);
    // Only overflow to infinity, such as "1e999", is refused; an underflowing value is kept as
    // strtod gives it.
    if (std::isinf(v)) refuse(text, "floating point");
    return v;
}

int trunctoint(double v) {
    // Comparing in double before the cast keeps out-of-range values from being converted: 3e9
    // gives INT_MAX and -2.7 truncates to -2.
    if (v >= INT_MAX) return INT_MAX;
    if (v <= INT_MIN) return INT_MIN;
    return static_cast<int>(std::trunc(v));
}
