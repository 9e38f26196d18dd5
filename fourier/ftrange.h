// The last guard of an FT run: a result that is not a finite number is
// refused by name instead of being shown, plotted or saved.
#pragma once

#include <string>

struct FTdata;

// The refusal text for the first of the background fields of ftset (I0,
// rough, constant, delta, beta) that is not a finite number; empty when all
// are.
std::string fieldsoutofrange();

// The same for the fields, the background curve (after the pre-fit) and the
// fringe.
std::string fringeoutofrange();

// The same for the thickness grid and the amplitudes of transform (0 ftamp,
// 1 the wavamp rows) of ft, bins 0 .. Bin_No-1.
std::string binsoutofrange(const FTdata& ft, int transform);
