/*
 * Wraps a radio button whose handler runs when it becomes checked: Qt's toggled notice runs it
 * only for the user's click, since setchecked sets bycode_ and runs the handler itself.
 */
#include "ui/radiobutton.h"

#include <QRadioButton>

namespace ui {

RadioButton::RadioButton(Container& parent, const std::string& caption, bool checked)
    : ButtonControl(new QRadioButton(QString::fromStdString(caption), parent.area())) {
    button()->setChecked(checked);
    QObject::connect(button(), &QAbstractButton::toggled, [this](bool on) {
        if (on && !bycode_) runhandler();
    });
}

bool RadioButton::checked() const {
    return button()->isChecked();
}

void RadioButton::setchecked(bool checked) {
    // An unchanged state returns at once, so checking the checked button runs no handler.
    if (checked == button()->isChecked()) return;
    bycode_ = true;
    if (checked) {
        button()->setChecked(true);
    } else {
        // An exclusive button refuses to uncheck itself; the program may still clear it.
        button()->setAutoExclusive(false);
        button()->setChecked(false);
        button()->setAutoExclusive(true);
    }
    bycode_ = false;
    // The handler runs after bycode_ is cleared, when the new state is already in place.
    if (checked) runhandler();
}

void RadioButton::click() {
    if (enabled()) setchecked(true);
}

} // namespace ui
