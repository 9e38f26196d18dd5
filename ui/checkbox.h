// A check box. Its handler runs, through the command dispatcher, whenever its
// state changes: by the user's click or by setchecked from code.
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
};

} // namespace ui
