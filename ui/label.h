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

    // One caption over controls side by side: its blanks widen so that its
    // last word starts offset pixels right of the label's left edge.
    void alignlastword(int offset);
};

} // namespace ui
