#include "ui/buttoncontrol.h"

#include "ui/dispatch.h"

#include <QAbstractButton>
#include <QAbstractItemDelegate>
#include <QAbstractItemView>

namespace ui {

namespace {

// A click takes the focus from a grid cell being typed into, which stores
// the typed text in the cell, so that the command reads what the user sees.
// Clicks from code take no focus; they store it here.
void storetyping(const QWidget* window) {
    for (QAbstractItemView* view : window->findChildren<QAbstractItemView*>()) {
        const QModelIndex current = view->currentIndex();
        QWidget* editor = view->indexWidget(current);
        if (!editor) continue;
        QAbstractItemDelegate* delegate = view->itemDelegateForIndex(current);
        emit delegate->commitData(editor);
        emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

} // namespace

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
    storetyping(widget()->window());
    dispatch(handler_);
}

} // namespace ui
