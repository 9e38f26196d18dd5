// A check box. Its handler runs, through the command dispatcher, on every
// change of its state: by the user, whatever the input (mouse, keys, an
// assistive tool toggling it), or by setchecked from code.
#pragma once

#include "ui/buttoncontrol.h"

namespace ui {

class CheckBox : public ButtonControl {
  public:
    CheckBox(Container& parent, const std::string& caption);

    bool checked() const;
    // Runs the handler when the state changes.
    void setchecked(bool checked);

    // The user's click: toggles the state and runs the handler (nothing while disabled).
    void click();

  private:
    // Set while code changes the state, so that Qt's notice is not taken for the user's.
    bool bycode_ = false;
};

} // namespace ui
