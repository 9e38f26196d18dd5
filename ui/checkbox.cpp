#include "ui/checkbox.h"

#include <QCheckBox>

namespace ui {

CheckBox::CheckBox(Container& parent, const std::string& caption)
    : ButtonControl(new QCheckBox(QString::fromStdString(caption), parent.area())) {
    // The user's clicks only; changes from code run the handler themselves.
    QObject::connect(button(), &QAbstractButton::clicked, [this] { runhandler(); });
}

bool CheckBox::checked() const {
    return button()->isChecked();
}

void CheckBox::setchecked(bool checked) {
    if (checked == button()->isChecked()) return;
    button()->setChecked(checked);
    runhandler();
}

void CheckBox::click() {
    if (enabled()) setchecked(!checked());
}

} // namespace ui
