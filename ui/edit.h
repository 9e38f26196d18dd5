// A one-line text edit. Status lines are edits with a grey background that
// the user reads but does not type into.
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

    // The width at which this line shows text whole, in its font and style.
    int widthfor(const std::string& text) const;
    // Narrows the line's font, half a point at a time, until text shows
    // whole at the line's width: for a desktop font too large for the room.
    void fitfont(const std::string& text);

    // Read-only: the user can scroll, select and copy the text but not change
    // it, and its tool tip holds the whole text, however narrow the line.
    void setreadonly(bool readonly);
    bool readonly() const;

    // A status line takes no typing and is passed over by the Tab key, yet
    // its text stays readable to the end: it can be scrolled, selected and
    // copied, and its tool tip holds it. The windows make the status lines
    // that take no input so rather than disabled, since a greyed line that
    // cannot scroll would hide the end of a long path or message.
    void setstatusline(bool statusline);
    bool statusline() const;

    void setcolor(Color background);
    Color color() const;
    void setfontcolor(Color text);
    Color fontcolor() const;

  private:
    QLineEdit* line() const;
    void applystate();
    bool readonly_ = false;
    bool statusline_ = false;
};

} // namespace ui
