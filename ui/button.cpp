#include "ui/button.h"

#include <QPushButton>

namespace ui {

Button::Button(Container& parent, const std::string& caption)
    : ButtonControl(new QPushButton(QString::fromStdString(caption), parent.area())) {
    QObject::connect(button(), &QAbstractButton::clicked, [this] { runhandler(); });
}

// Not through Qt's click: an exception of the handler must not cross Qt's
// signal machinery when a command clicks a button from inside itself.
void Button::click() {
    if (enabled()) runhandler();
}

} // namespace ui
