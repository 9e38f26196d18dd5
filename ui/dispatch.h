// The one road every command takes. Each click handler runs through dispatch:
// an exception (above all EConvertError of a cell or edit that holds no
// number) abandons the rest of the command and shows the error box with the
// exception's message; what the command stored before stays stored.
#pragma once

#include <functional>

namespace ui {

// Runs command. A handler that runs another handler from inside a command
// (selecting a radio item, clicking a button from code) is part of that
// command: its exception ends the whole command, and one box is shown.
void dispatch(const std::function<void()>& command);

} // namespace ui
