// A one-line text edit. Status lines are edits with a grey background,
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

    // Read-only: the user can scroll, select and copy the text but not change
    // it, and its tool tip holds the whole text, however narrow the line.
    void setreadonly(bool readonly);
    bool readonly() const;

    // A disabled edit takes no input, yet its text stays readable to the end:
    // it is read-only rather than greyed out, since a status line that cut a
    // long path or message would hide what the user needs to read.
    void setenabled(bool enabled) override;
    bool enabled() const override;

    void setcolor(Color background);
    Color color() const;
    void setfontcolor(Color text);
    Color fontcolor() const;

  private:
    QLineEdit* line() const;
    void applystate();
    bool readonly_ = false;
    bool enabled_ = true;
};

} // namespace ui
