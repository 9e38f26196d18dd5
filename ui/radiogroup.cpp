/*
 * Builds a group box of radio buttons laid out in columns, each identified in a button group by
 * its index in items. The user's toggles and setitemindex both dispatch the one handler, and only
 * when a button becomes checked.
 */
#include "ui/radiogroup.h"

#include "ui/dispatch.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <stdexcept>

namespace ui {

RadioGroup::RadioGroup(Container& parent, const std::string& caption,
                       const std::vector<std::string>& items, int columns)
    : Control(new QGroupBox(QString::fromStdString(caption), parent.area())),
      buttons_(new QButtonGroup(widget())) {
    auto* grid = new QGridLayout(widget());
    grid->setContentsMargins(6, 2, 6, 2);
    grid->setSpacing(2);
    const int n = static_cast<int>(items.size());
    // Items fill each column top to bottom: 7 items in 3 columns give 3 per column, so item 4 goes
    // to row 1, column 1; columns of 0 or less put all items in one column.
    const int percolumn = columns > 0 ? (n + columns - 1) / columns : n;
    for (int i = 0; i < n; ++i) {
        auto* button = new QRadioButton(QString::fromStdString(items[i]), widget());
        buttons_->addButton(button, i);
        grid->addWidget(button, percolumn > 0 ? i % percolumn : 0,
                        percolumn > 0 ? i / percolumn : 0);
    }
    // Checking one button also toggles the old one off, with on false; only the newly checked one
    // dispatches.
    QObject::connect(buttons_, &QButtonGroup::idToggled, [this](int, bool on) {
        if (on && !bycode_) dispatch(handler_);
    });
}

std::string RadioGroup::caption() const {
    return static_cast<QGroupBox*>(widget())->title().toStdString();
}

int RadioGroup::count() const {
    return static_cast<int>(buttons_->buttons().size());
}

std::string RadioGroup::item(int i) const {
    QAbstractButton* button = buttons_->button(i);
    return button ? button->text().toStdString() : "";
}

int RadioGroup::itemindex() const {
    return buttons_->checkedId();
}

void RadioGroup::setitemindex(int index) {
    // -1 stands for no button checked, the value checkedId returns then.
    if (index < -1 || index >= count())
        throw std::out_of_range("Radio item index " + std::to_string(index) + " out of bounds");
    // Choosing the checked index again dispatches nothing.
    if (index == itemindex()) return;
    bycode_ = true;
    if (index >= 0) {
        buttons_->button(index)->setChecked(true);
    } else {
        // An exclusive group never unchecks its last button by itself.
        buttons_->setExclusive(false);
        // Here index is -1 and differs from itemindex, so some button is checked and checkedButton
        // is not null.
        buttons_->checkedButton()->setChecked(false);
        buttons_->setExclusive(true);
    }
    bycode_ = false;
    // Dispatch follows the state change and the clearing of bycode_; unchecking all runs no
    // handler.
    if (index >= 0) dispatch(handler_);
}

void RadioGroup::onclick(std::function<void()> handler) {
    handler_ = std::move(handler);
}

void RadioGroup::click(int index) {
    if (enabled()) setitemindex(index);
}

} // namespace ui
