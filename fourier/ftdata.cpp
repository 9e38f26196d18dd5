// The Fourier page's record and its start-up state.
#include "fourier/ftdata.h"

#include <cstring>
#include <utility>

FTdata ftset;

namespace {

// Too large for a temporary on the stack: the source of every reset.
const FTdata emptyft{};

// The fields of the record besides its file name, each named once: they are
// compared bit for bit, and together with the name they fill the record.
template <auto... fields> struct plainfields {
    static constexpr std::size_t bytes = (sizeof(std::declval<FTdata&>().*fields) + ...);
    static bool same(const FTdata& a, const FTdata& b) {
        return ((std::memcmp(&(a.*fields), &(b.*fields), sizeof(a.*fields)) == 0) && ...);
    }
};
using ftfields = plainfields<
    &FTdata::linlog, &FTdata::xaxis, &FTdata::qarea, &FTdata::qcmode, &FTdata::lamda,
    &FTdata::transform, &FTdata::npt, &FTdata::q_min, &FTdata::q_max, &FTdata::q_critical,
    &FTdata::qfirst, &FTdata::qlast, &FTdata::delta, &FTdata::bdratio, &FTdata::I0, &FTdata::rough,
    &FTdata::constant, &FTdata::fringetype, &FTdata::istart, &FTdata::iend, &FTdata::nwin,
    &FTdata::ftdone, &FTdata::fttransform, &FTdata::dfirst, &FTdata::d_max, &FTdata::dstep,
    &FTdata::Bin_No, &FTdata::x, &FTdata::I, &FTdata::logI, &FTdata::IRF, &FTdata::logIRF,
    &FTdata::q, &FTdata::qcor, &FTdata::fringe, &FTdata::dgrid, &FTdata::ftamp, &FTdata::wavamp>;
static_assert(sizeof(std::string) + ftfields::bytes == sizeof(FTdata),
              "every field of FTdata takes part in its comparison");

} // namespace

bool operator==(const FTdata& a, const FTdata& b) {
    return a.fname == b.fname && ftfields::same(a, b);
}

void resetftdata() {
    ftset = emptyft;
}
