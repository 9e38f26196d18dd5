#include "ui/buttoncontrol.h"

#include "ui/dispatch.h"

#include <QAbstractButton>

namespace ui {

ButtonControl::ButtonControl(QAbstractButton* button) : Control(button) {}

QAbstractButton* ButtonControl::button() const {
    return static_cast<QAbstractButton*>(widget());
}

std::string ButtonControl::caption() const {
    return button()->text().toStdString();
}

void ButtonControl::setcaption(const std::string& caption) {
    button()->setText(QString::fromStdString(caption));
}

void ButtonControl::onclick(std::function<void()> handler) {
    handler_ = std::move(handler);
}

void ButtonControl::runhandler() const {
    dispatch(handler_);
}

} // namespace ui
