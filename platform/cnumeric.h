// The "C" conventions of the C library, whatever locale the process runs
// under: the conversions read and write numbers with them, so that a desktop
// with a decimal comma never changes a file or a cell.
#pragma once

#include <locale.h>

// A locale object with "C" in every category, made on first use and kept
// for the whole run.
locale_t cnumericlocale();
