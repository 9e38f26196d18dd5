/*
 * Remembers the failure text as the status line stored it, so takeback clears only that text.
 */
#include "ui/writefailure.h"

namespace ui {

void WriteFailure::show(const std::string& text) {
    status_.settext(text);
    shown_ = status_.text();
}

void WriteFailure::takeback() {
    if (!shown_.empty() && status_.text() == shown_) status_.settext("");
    shown_.clear();
}

} // namespace ui
