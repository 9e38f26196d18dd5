#include "ui/edit.h"

#include "ui/palette.h"

#include <QLineEdit>

namespace ui {

Edit::Edit(Container& parent, const std::string& text) : Control(new QLineEdit(parent.area())) {
    settext(text);
}

QLineEdit* Edit::line() const {
    return static_cast<QLineEdit*>(widget());
}

std::string Edit::text() const {
    return line()->text().toStdString();
}

void Edit::settext(const std::string& text) {
    line()->setText(QString::fromStdString(text));
    // Long paths show their start, as a freshly written status line should.
    line()->setCursorPosition(0);
    applystate();
}

void Edit::setreadonly(bool readonly) {
    readonly_ = readonly;
    applystate();
}
bool Edit::readonly() const {
    return line()->isReadOnly();
}

void Edit::setstatusline(bool statusline) {
    statusline_ = statusline;
    line()->setFocusPolicy(statusline ? Qt::ClickFocus : Qt::StrongFocus);
    applystate();
}
bool Edit::statusline() const {
    return statusline_;
}

void Edit::applystate() {
    line()->setReadOnly(readonly_ || statusline_);
    line()->setToolTip(line()->isReadOnly() ? line()->text() : QString());
}

void Edit::setcolor(Color background) {
    setrole(*line(), QPalette::Base, background);
}
Color Edit::color() const {
    return role(*line(), QPalette::Base);
}

void Edit::setfontcolor(Color text) {
    setrole(*line(), QPalette::Text, text);
}
Color Edit::fontcolor() const {
    return role(*line(), QPalette::Text);
}

} // namespace ui
