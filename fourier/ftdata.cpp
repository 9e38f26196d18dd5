// The Fourier page's record and its start-up state.
#include "fourier/ftdata.h"

FTdata ftset;

namespace {

// Too large for a temporary on the stack: the source of every reset.
const FTdata emptyft{};

} // namespace

void resetftdata() {
    ftset = emptyft;
}
