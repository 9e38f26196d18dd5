// The FT run's guard against results beyond the double range.
#include "fourier/ftrange.h"

#include <algorithm>
#include <cmath>

#include "fourier/ftdata.h"
#include "platform/finite.h"
#include "platform/textutil.h"

namespace {

std::string outofrange(const char* name) {
    return formatstr("--->Error %s out of range", name);
}

} // namespace

// Refusal text for the first background field that is not finite, in list order, or empty.
std::string fieldsoutofrange() {
    // beta is checked as the product bdratio * delta. Two finite factors can still overflow, for
    // example 1e10 times 1e300 gives infinity.
    const struct {
        const char* name;
        double value;
    } fields[] = {{"I0", ftset.I0},
                  {"rough", ftset.rough},
                  {"constant", ftset.constant},
                  {"delta", ftset.delta},
                  {"beta", ftset.bdratio * ftset.delta}};
    for (const auto& f : fields)
        if (!std::isfinite(f.value)) return outofrange(f.name);
    return "";
}

std::string fringeoutofrange() {
    const std::string fields = fieldsoutofrange();
    if (!fields.empty()) return fields;
    // A negative npt counts as 0 points and one above MAX_DATA as MAX_DATA, so the checks never
    // read outside the arrays.
    const int npt = std::clamp(ftset.npt, 0, MAX_DATA);
    // The background curve is checked only when fringetype is 1.
    if (ftset.fringetype == 1 && !allfinite(ftset.IRF, npt)) return outofrange("background");
    if (!allfinite(ftset.fringe, npt)) return outofrange("fringe");
    return "";
}

std::string binsoutofrange(const FTdata& ft, int transform) {
    // Bin_No is clamped the same way before the bins are checked.
    const int nbin = std::clamp(static_cast<int>(ft.Bin_No), 0, MAX_DATA);
    // A grid that is not finite is reported through d_max, not by a field name.
    if (!allfinite(ft.dgrid, nbin)) return formatstr("--->Error d_max=%g out of range", ft.d_max);
    if (transform == 0) return allfinite(ft.ftamp, nbin) ? "" : outofrange("FT amplitude");
    // Any transform other than 0 checks every wavamp row over the same bins.
    for (const double* row : ft.wavamp)
        if (!allfinite(row, nbin)) return outofrange("wavelet amplitude");
    return "";
}
