/*
 * Form owns one top-level QWidget that is both the window and the area its controls are children
 * of, and each setter passes straight to that widget. Only repaint does more, by also repainting
 * scroll areas itself.
 */
#include "ui/form.h"

#include <QAbstractScrollArea>
#include <QFont>
#include <QWidget>

namespace ui {

Form::Form() : window_(std::make_unique<QWidget>()) {}

Form::~Form() = default;

QWidget* Form::area() const {
    return window_.get();
}
QWidget* Form::widget() const {
    return window_.get();
}

void Form::setcaption(const std::string& caption) {
    window_->setWindowTitle(QString::fromStdString(caption));
}

std::string Form::caption() const {
    return window_->windowTitle().toStdString();
}

void Form::setbounds(int left, int top, int width, int height) {
    window_->resize(width, height);
    // A negative left or top changes only the size and leaves the window where it already is.
    if (left >= 0 && top >= 0) window_->move(left, top);
}

void Form::setboldfont(bool bold) {
    QFont font = window_->font();
    font.setBold(bold);
    window_->setFont(font);
}

void Form::show() {
    window_->show();
}
void Form::close() {
    window_->close();
}

void Form::repaint() {
    window_->repaint();
    // The window's repaint leaves out the viewports of scroll areas (grids,
    // charts, memos), which Qt paints on their own.
    for (QAbstractScrollArea* area : window_->findChildren<QAbstractScrollArea*>())
        if (area->isVisible()) area->viewport()->repaint();
}

} // namespace ui
