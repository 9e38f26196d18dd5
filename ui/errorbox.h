// The error box: a modal message with an OK button, titled with the program's
// name. Under test (ui/testmode.h) it is recorded instead of shown.
#pragma once

#include <string>

namespace ui {

void showerror(const std::string& message);

} // namespace ui
