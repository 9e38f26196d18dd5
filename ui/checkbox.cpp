#include "ui/checkbox.h"

#include <QCheckBox>

namespace ui {

CheckBox::CheckBox(Container& parent, const std::string& caption)
    : ButtonControl(new QCheckBox(QString::fromStdString(caption), parent.area())) {
    // Not the click signal: an accessibility toggle changes the state without
    // a click, and the box must never show a state its handler has not seen.
    QObject::connect(button(), &QAbstractButton::toggled, [this] {
        if (!bycode_) runhandler();
    });
}

bool CheckBox::checked() const {
    return button()->isChecked();
}

// The handler runs here rather than from Qt's notice: an exception of the
// handler must not cross Qt's signal machinery when a command sets the box.
void CheckBox::setchecked(bool checked) {
    if (checked == button()->isChecked()) return;
    bycode_ = true;
    button()->setChecked(checked);
    bycode_ = false;
    runhandler();
}

void CheckBox::click() {
    if (enabled()) setchecked(!checked());
}

} // namespace ui
