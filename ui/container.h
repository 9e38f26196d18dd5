// Anything that controls can be placed on: a form or a sheet of a page control.
#pragma once

class QWidget;

namespace ui {

class Container {
  public:
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    // The Qt widget the controls of this container are children of; positions
    // given to Control::setbounds are relative to its top-left corner.
    virtual QWidget* area() const = 0;

  protected:
    Container() = default;
    virtual ~Container() = default;
};

} // namespace ui
