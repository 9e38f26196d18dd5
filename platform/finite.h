// The writers' last guard: a file never receives a value that is not a
// finite number. A writer tests every value before it creates its file, so a
// refused save leaves no file behind and an existing one as it was.
#pragma once

#include <initializer_list>

bool allfinite(std::initializer_list<double> values);
bool allfinite(const double* values, int n);

// The status text of a save refused by that guard.
extern const char* const NOTFINITE_MSG;
