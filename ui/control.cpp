/*
 * Each call is passed straight to the owned Qt widget; deleting through the guarded pointer does
 * nothing once Qt has already deleted it.
 */
#include "ui/control.h"

namespace ui {

Control::Control(QWidget* widget) : widget_(widget) {}

Control::~Control() {
    delete widget_.data();
}

void Control::setbounds(int left, int top, int width, int height) {
    widget_->setGeometry(left, top, width, height);
}

int Control::left() const {
    return widget_->x();
}
int Control::top() const {
    return widget_->y();
}
int Control::width() const {
    return widget_->width();
}
int Control::height() const {
    return widget_->height();
}

void Control::setenabled(bool enabled) {
    widget_->setEnabled(enabled);
}
bool Control::enabled() const {
    return widget_->isEnabled();
}

void Control::setvisible(bool visible) {
    widget_->setVisible(visible);
}
// This reads the widget's own hidden flag, so a control stays visible while its container is
// hidden.
bool Control::visible() const {
    return !widget_->isHidden();
}

} // namespace ui
