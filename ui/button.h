// A push button whose click runs its handler through the command dispatcher.
#pragma once

#include "ui/buttoncontrol.h"

namespace ui {

class Button : public ButtonControl {
  public:
    Button(Container& parent, const std::string& caption);

    // Clicks the button as the user does (nothing happens while it is
    // disabled): text being typed into a grid cell is stored in the cell first.
    void click();
};

} // namespace ui
