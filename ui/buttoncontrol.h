// Common part of the controls that are buttons of some kind (push buttons,
// check boxes, radio buttons): the caption and the click handler, which runs
// through the command dispatcher.
#pragma once

#include "ui/container.h"
#include "ui/control.h"

#include <functional>
#include <string>

class QAbstractButton;

namespace ui {

class ButtonControl : public Control {
  public:
    std::string caption() const;
    void setcaption(const std::string& caption);

    // The handler of a click; replaces an earlier one.
    void onclick(std::function<void()> handler);

  protected:
    // button must be a child of the container's area.
    explicit ButtonControl(QAbstractButton* button);
    QAbstractButton* button() const;
    void runhandler() const;

  private:
    std::function<void()> handler_;
};

} // namespace ui
