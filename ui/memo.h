// A multi-line text (fit reports, file previews, file lists), with a vertical
// scroll bar when it outgrows its height.
#pragma once

#include "ui/container.h"
#include "ui/control.h"

#include <string>

class QPlainTextEdit;

namespace ui {

class Memo : public Control {
  public:
    explicit Memo(Container& parent);

    void clear();
    // Appends text as new lines: a line end inside it (LF or CR LF) starts a
    // further line; a line end at its very end only ends the last line. So
    // add("a\r\nb\r\n") adds the lines "a" and "b", and add("") one empty line.
    // The view then scrolls to the start of the last line, so that what was
    // added last (the newest fit report) is in sight.
    void add(const std::string& text);
    // The view back at the start of the first line: for a file preview,
    // whose first lines are what the user reads.
    void showstart();

    int linecount() const;
    // Line i (from 0); "" outside 0 .. linecount() - 1.
    std::string line(int i) const;
    // All lines joined with '\n'.
    std::string text() const;

    void setreadonly(bool readonly);

  private:
    QPlainTextEdit* box() const;
    void showend();
    // An empty memo and a memo holding one empty line look the same to Qt.
    bool added_ = false;
};

} // namespace ui
