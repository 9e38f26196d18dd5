// A radio button. The radio buttons placed directly on one container form one
// group: checking one unchecks the others. Its handler runs, through the
// command dispatcher, when the button becomes checked, by the user's click or
// by setchecked(true) from code; a click on the button already checked does
// nothing.
#pragma once

#include "ui/buttoncontrol.h"

namespace ui {

class RadioButton : public ButtonControl {
  public:
    RadioButton(Container& parent, const std::string& caption, bool checked = false);

    bool checked() const;
    // setchecked(true) checks this button, unchecks its siblings and runs its
    // handler if it was not checked; setchecked(false) unchecks it without any handler.
    void setchecked(bool checked);

    // The user's click, the same as setchecked(true) (nothing while disabled).
    void click();

  private:
    // Set while code changes the state, so that Qt's notice is not taken for a click.
    bool bycode_ = false;
};

} // namespace ui
