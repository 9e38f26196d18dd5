/*
 * Small string helpers: ASCII upper-casing, trimming of spaces and control bytes, a failure text
 * with its reason, and printf into a std::string under the "C" numeric locale. generalfloat
 * formats through formatstr, so its digits never depend on the thread's locale.
 */
#include "platform/textutil.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/cnumeric.h"

std::string uppercase(const std::string& text) {
    std::string r = text;
    for (char& c : r)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return r;
}

std::string trim(const std::string& text) {
    size_t b = 0, e = text.size();
    while (b < e && static_cast<unsigned char>(text[b]) <= 32) ++b;
    while (e > b && static_cast<unsigned char>(text[e - 1]) <= 32) --e;
    return text.substr(b, e - b);
}

std::string withreason(const std::string& text, const std::string& reason) {
    // The reason is cut where the earliest tail text starts, so "Full; the old file is kept as P"
    // gives "TEXT (Full); the old file is kept as P".
    const size_t told =
        std::min({reason.find(OLD_FILE_KEPT), reason.find(NEW_TEXT_UNSYNCED), reason.size()});
    return text + " (" + reason.substr(0, told) + ")" + reason.substr(told);
}

std::string vformatstr(const char* fmt, va_list ap) {
    // The thread formats in "C" for this call only: the desktop's locale,
    // which the application object adopts, must not turn '.' into ','.
    const locale_t previous = uselocale(cnumericlocale());
    va_list ap2;
    va_copy(ap2, ap);
    // This sizing call consumes ap, hence ap2 for the real write; a negative or zero n leaves r
    // empty.
    int n = std::vsnprintf(nullptr, 0, fmt, ap);
    std::string r;
    if (n > 0) {
        std::vector<char> buf(static_cast<size_t>(n) + 1);
        std::vsnprintf(buf.data(), buf.size(), fmt, ap2);
        r.assign(buf.data(), static_cast<size_t>(n));
    }
    va_end(ap2);
    uselocale(previous);
    return r;
}

std::string formatstr(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::string r = vformatstr(fmt, ap);
    va_end(ap);
    return r;
}

namespace {

// Drops trailing zeros of a mantissa and then a bare point.
void stripzeros(std::string& m) {
    if (m.find('.') == std::string::npos) return;
    while (!m.empty() && m.back() == '0') m.pop_back();
    if (!m.empty() && m.back() == '.') m.pop_back();
}

} // namespace

std::string generalfloat(double x) {
    if (x == 0) return "0";
    if (std::isnan(x)) return "NAN";
    if (std::isinf(x)) return x > 0 ? "INF" : "-INF";
    // Round to 15 significant digits first: the rounded value decides the notation.
    std::string e = formatstr("%.14e", x);
    size_t epos = e.find('e');
    int exp10 = std::atoi(e.c_str() + epos + 1);
    // The rounded value picks the notation: 999999999999999.9 rounds to 1.00000000000000e+15, so
    // exp10 is 15 and it prints "1E15".
    double mag = std::fabs(strtod_l(e.c_str(), nullptr, cnumericlocale()));
    if (mag >= 1e-4 && exp10 < 15) {
        // 14 - exp10 decimals keep 15 significant digits: for 0.000123, exp10 is -4, so there are
        // 18 decimals.
        std::string f = formatstr("%.*f", 14 - exp10 > 0 ? 14 - exp10 : 0, x);
        stripzeros(f);
        return f;
    }
    std::string m = e.substr(0, epos);
    stripzeros(m);
    // std::to_string writes "-7" or "20", with no '+' and no leading zeros.
    return m + "E" + std::to_string(exp10);
}
