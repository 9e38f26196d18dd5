// A fixed caption beside or above another control.
#pragma once

#include "ui/container.h"
#include "ui/control.h"

#include <string>

namespace ui {

class Label : public Control {
  public:
    Label(Container& parent, const std::string& caption);

    std::string caption() const;
    void setcaption(const std::string& caption);
};

} // namespace ui
