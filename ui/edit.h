// A one-line text edit. Status lines are edits with a grey background, often
// read-only or disabled.
#pragma once

#include "ui/color.h"
#include "ui/container.h"
#include "ui/control.h"

#include <string>

class QLineEdit;

namespace ui {

class Edit : public Control {
  public:
    explicit Edit(Container& parent, const std::string& text = "");

    // UTF-8 text.
    std::string text() const;
    void settext(const std::string& text);

    // Read-only: the user can select and copy the text but not change it.
    void setreadonly(bool readonly);
    bool readonly() const;

    void setcolor(Color background);
    Color color() const;
    void setfontcolor(Color text);
    Color fontcolor() const;

  private:
    QLineEdit* line() const;
};

} // namespace ui
