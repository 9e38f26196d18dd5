// The rule by which the two window edits set a data set's x window.
#pragma once

#include <string>

#include "model/records.h"

// Both texts are converted first (EConvertError changes nothing). The lower
// end lo is taken when it lies below the current xmax; then the upper end hi
// when it lies above xmin as it now stands. So an edit never empties or
// inverts the window, and a new lower end at or above the old upper end is
// ignored even when the new upper end would make it valid.
void applyxwin(data& d, const std::string& lo, const std::string& hi);
